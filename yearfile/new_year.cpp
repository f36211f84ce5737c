#include "yearfile/new_year.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/prompter.h"

namespace tallyrix {

void NewYearCommands::newYearOfUsage(int usageType) {
    // As before opening a file: the changes may be saved first, and a save that
    // does not happen keeps them.
    if (!m_files.askToSaveChanges()) {
        return;
    }
    YearEdit(m_files.workspace(), YearEdit::Record::None).periods().usageType = usageType;
    prepareEmptyYear();
}

void NewYearCommands::prepareEmptyYear() {
    Workspace& ws = m_files.workspace();
    ws.currentBook = ws.mainBook();
    ws.markSaved();
    {
        // An empty year takes the place of the open one; its record of
        // changes starts afresh when it arrives.
        YearEdit edit(ws, YearEdit::Record::None);
        edit.entries().clear();
        edit.pettyBooks().clear();
        edit.bankBooks().clear();
        m_files.host().clearAnalysis();
        const QDate today = m_files.now().date();
        PeriodTable& periods = edit.periods();
        applyCalendarDefaults(periods, today.year());
        periods.openingBalance = Amount();
        periods.startMonth = 1;
        periods.startYear = today.year();
        periods.asRead = {};
    }
    ws.carriedFrom.clear();
    m_files.forgetFile();
    m_files.host().yearLoaded(YearHost::Arrival::Created);
    // The notice comes over the empty year, not over the one it replaced.
    m_files.host().repaintNow();
    m_files.prompter().showNotice(QStringLiteral("確認"),
                                  QStringLiteral("環境設定にて開始月と締日を設定して下さい"));
}

QString proposedNextYearPath(const QString& yearPath, int startYear) {
    if (yearPath.isEmpty()) {
        return {};
    }
    const QFileInfo info(yearPath);
    QString base = info.completeBaseName();
    const QString year = QString::number(startYear);
    // The last time the start year stands alone as four digits ("2025年度",
    // "shop-2025", not "120250").
    const QRegularExpression alone(QStringLiteral("(?<![0-9])%1(?![0-9])").arg(year));
    qsizetype at = -1;
    for (auto it = alone.globalMatch(base); it.hasNext();) {
        at = it.next().capturedStart();
    }
    if (at >= 0) {
        base.replace(at, year.size(), QString::number(startYear + 1));
    } else {
        base += u'_' + QString::number(startYear + 1);
    }
    return info.dir().filePath(base + QStringLiteral(".exv"));
}

void NewYearCommands::makeNextYear() {
    // The balances carried are those of the year as saved: changes that are in
    // no file must not reach the next year's header.
    if (!m_files.saveFirst(
            QStringLiteral("保存されていない変更があります。保存してから次年度を作成しますか？"))) {
        return;
    }
    FileDialogRequest request;
    request.filter = QStringLiteral("現金出納帳-Tallyrix6-ファイル|*.exv");
    request.defaultExt = QStringLiteral("exv");
    // The name box keeps what was typed last; the first time it proposes a name.
    request.fileName = m_nextYearFileName.isEmpty()
                           ? proposedNextYearPath(m_files.workspace().currentFilePath,
                                                  m_files.workspace().periods().startYear)
                           : m_nextYearFileName;
    request.initialDir = m_files.dialogFolder();
    request.overwritePrompt = true;
    const auto path = m_files.prompter().saveFileName(request);
    if (!path) {
        return;
    }
    m_nextYearFileName = *path;
    // The next year written over the year it comes from would lose that year.
    if (m_files.isOpenYearFile(*path)) {
        m_files.prompter().showNotice(
            QStringLiteral("確認"),
            *path + QStringLiteral(
                        "\r\n表示中の年度のファイルです。次年度は別の名前で保存してください。"));
        return;
    }
    if (!m_files.checkNotOpenElsewhere(*path)) {
        return;
    }

    Workspace& ws = m_files.workspace();
    YearHost& host = m_files.host();
    ws.currentBook = ws.mainBook();
    // The next year takes the place of this one; its record of changes starts
    // afresh when it arrives.
    YearEdit next(ws, YearEdit::Record::None);
    next.periods().openingBalance = host.closingBalance(ws.mainBook());
    for (const BookKind kind : {BookKind::PettyCash, BookKind::Bank}) {
        LineStore& lines = next.bookLines(kind);
        for (int i = 0; i < lines.count(); ++i) {
            const QString line = lines[i];
            const BookRef book{kind, bookLineField(line, 3)};
            ws.currentBook = book;
            const Amount closing = host.closingBalance(book);
            lines.replace(i, bookLineField(line, 1) + u',' + bookLineField(line, 2) + u',' +
                                 bookLineField(line, 3) + u',' + closing.toPlainString() + u',');
        }
    }
    // The next year keeps the usage type of the year it came from.
    ws.markSaved();
    next.entries().clear();
    next.periods().startYear += 1;
    shiftPeriodsOneYear(next.periods());
    next.finish();
    ws.currentBook = ws.mainBook();
    host.clearAnalysis();
    host.yearLoaded(YearHost::Arrival::NextYear);
    ws.carriedFrom = ws.currentFilePath;
    m_files.forgetFile();
    if (!m_files.saveYearFile(*path)) {
        // The new year exists only in memory now: closing must ask to save it.
        YearEdit(ws, YearEdit::Record::Step).finish();
    }
}

}  // namespace tallyrix
