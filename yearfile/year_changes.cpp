#include "yearfile/year_changes.h"

#include <QFileInfo>
#include <algorithm>
#include <string_view>

#include "core/format_settings.h"
#include "yearfile/history_file.h"
#include "yearfile/workspace.h"
#include "yearfile/year_tax.h"

namespace tallyrix {

namespace {

// The fiscal month of an entry from its month key "dMM=".
int periodOf(const Entry& entry) {
    return QStringView(entry.field(MonthKeyField)).mid(1, 2).toInt();
}

QString contentKey(const Entry& entry) {
    QStringList fields = entry.fields();
    if (fields.size() > BalanceField) {
        fields[BalanceField].clear();
    }
    // The facts after the twelve fields belong to the entry as much.
    return fields.join(u',') + u',' + entry.rest();
}

YearSettings settingsOf(const Workspace& ws) {
    return {ws.pettyBooks(), ws.bankBooks(), ws.periods()};
}

QStringList settingLinesOf(const YearSettings& s) {
    return yearSettingLines(s.pettyBooks, s.bankBooks, s.periods);
}

// The settings of a step put back; the step undone or redone is the record.
void putSettings(Workspace& ws, const YearSettings& s) {
    YearEdit edit(ws, YearEdit::Record::None);
    edit.pettyBooks() = s.pettyBooks;
    edit.bankBooks() = s.bankBooks;
    edit.periods() = s.periods;
}

// Lines [from, from + count) of the list give way to `with`; lines of the same
// number are put in place, so that a correction does not shift the year.
void replaceLines(std::vector<Entry>& lines, int from, int count, const std::vector<Entry>& with) {
    const auto start = lines.begin() + from;
    if (count == static_cast<int>(with.size())) {
        std::copy(with.begin(), with.end(), start);
        return;
    }
    lines.erase(start, start + count);
    lines.insert(lines.begin() + from, with.begin(), with.end());
}

QString stamp(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// The six columns of one side of a history line.
using Side = std::array<QString, 6>;

Side entrySide(const Entry& e) {
    return {
        e.field(DateField),        e.field(TitleField),
        e.field(DescriptionField), e.field(IncomeField),
        e.field(ExpenseField),     e.field(CounterKindField) + u' ' + e.field(CounterNameField)};
}

QString historyLine(const QDateTime& when, const QString& kind, const QString& book,
                    const Side& before, const Side& after, const QString& note = {},
                    const QString& fingerprint = {}) {
    QStringList fields{stamp(when), kind, book};
    for (const Side* side : {&before, &after}) {
        for (const QString& field : *side) {
            fields.append(field);
        }
    }
    fields << note << fingerprint;
    for (QString& field : fields) {
        field = csvField(field);
    }
    return fields.join(u',');
}

QString bookOf(const Entry& e) {
    return e.field(KindField) + u' ' + e.field(NameField);
}

// The note of a line made by undoing a step: the kind of the line tells what
// the year now has (an entry back is 登録), the note what brought it there, so
// a reader of the kinds alone reads the file as before.
QString undoNote(const char16_t* kind) {
    const std::u16string_view k(kind);
    const QString of = k == history::kRegister ? QString::fromUtf16(history::kDelete)
                       : k == history::kDelete ? QString::fromUtf16(history::kRegister)
                                               : QString::fromUtf16(kind);
    return of + QStringLiteral("の取り消し");
}

// The entry lines of one direction of a step: entries in both sides are
// untouched; one gone and one come in their place are a correction, the rest
// deletions and registrations. Reordered entries alone are a move. `undoing`:
// the lines of a step undone, each with a note saying so.
void entryLines(const std::vector<Entry>& before, const std::vector<Entry>& after,
                const QDateTime& when, QStringList& out, bool undoing = false) {
    const auto note = [undoing](const char16_t* kind) {
        return undoing ? undoNote(kind) : QString();
    };
    std::vector<bool> matched(after.size(), false);
    std::vector<const Entry*> gone;
    for (const Entry& b : before) {
        const QString key = contentKey(b);
        bool found = false;
        for (size_t j = 0; j < after.size() && !found; ++j) {
            if (!matched[j] && contentKey(after[j]) == key) {
                matched[j] = true;
                found = true;
            }
        }
        if (!found) {
            gone.push_back(&b);
        }
    }
    std::vector<const Entry*> come;
    for (size_t j = 0; j < after.size(); ++j) {
        if (!matched[j]) {
            come.push_back(&after[j]);
        }
    }
    if (gone.empty() && come.empty()) {
        if (!before.empty()) {
            // The entry taken out and put elsewhere: the first that now stands apart.
            const Entry& moved =
                after.front().sameContentAs(before.back()) ? after.front() : before.front();
            out.append(historyLine(when, QString::fromUtf16(history::kMove), bookOf(moved),
                                   entrySide(moved), entrySide(moved), note(history::kMove)));
        }
        return;
    }
    const size_t pairs = std::min(gone.size(), come.size());
    for (size_t i = 0; i < pairs; ++i) {
        out.append(historyLine(when, QString::fromUtf16(history::kCorrect), bookOf(*come[i]),
                               entrySide(*gone[i]), entrySide(*come[i]), note(history::kCorrect)));
    }
    for (size_t i = pairs; i < gone.size(); ++i) {
        out.append(historyLine(when, QString::fromUtf16(history::kDelete), bookOf(*gone[i]),
                               entrySide(*gone[i]), {}, note(history::kDelete)));
    }
    for (size_t i = pairs; i < come.size(); ++i) {
        out.append(historyLine(when, QString::fromUtf16(history::kRegister), bookOf(*come[i]), {},
                               entrySide(*come[i]), note(history::kRegister)));
    }
}

// A book line "z,小口,name,opening," as a side: the name and the opening balance.
Side bookSide(const QString& line) {
    return {QString(), QString(), bookLineField(line, 3), bookLineField(line, 4),
            QString(), QString()};
}

void bookLines(const LineStore& before, const LineStore& after, const QString& kind,
               const QDateTime& when, QStringList& out) {
    QStringList gone(before.begin(), before.end());
    QStringList come(after.begin(), after.end());
    for (qsizetype i = gone.size(); i-- > 0;) {
        if (const qsizetype j = come.indexOf(gone[i]); j >= 0) {
            gone.removeAt(i);
            come.removeAt(j);
        }
    }
    const QString name = QString::fromUtf16(history::kBook);
    const qsizetype pairs = std::min(gone.size(), come.size());
    for (qsizetype i = 0; i < pairs; ++i) {
        out.append(historyLine(when, name, kind, bookSide(gone[i]), bookSide(come[i])));
    }
    for (qsizetype i = pairs; i < gone.size(); ++i) {
        out.append(historyLine(when, name, kind, bookSide(gone[i]), {}));
    }
    for (qsizetype i = pairs; i < come.size(); ++i) {
        out.append(historyLine(when, name, kind, {}, bookSide(come[i])));
    }
}

// The settings of the file in words: a month's dates and lock, the header values.
QString periodText(const PeriodTable& t, int n) {
    return QStringLiteral("%1月 %2～%3%4")
        .arg(n)
        .arg(formatDate(t[n].start), formatDate(t[n].end))
        .arg(t[n].lock == 1 ? QStringLiteral(" ロック") : QString());
}

QString headerText(const PeriodTable& t) {
    QString text = QStringLiteral("開始月 %1 使用形態 %2 開始年 %3 前年度残 %4")
                       .arg(t.startMonthToStore())
                       .arg(t.usageTypeToStore())
                       .arg(t.startYear)
                       .arg(t.openingBalance.toPlainString());
    if (!t.headerFacts.isEmpty()) {
        const YearTax tax = yearTaxOf(t);
        text += QStringLiteral(" 消費税 ") + taxMethodWords(tax.method);
        if (tax.method == TaxMethod::Simplified) {
            text += u' ' + businessClassWords(tax.mainBusiness);
        }
    }
    return text;
}

void settingLines(const YearSettings& before, const YearSettings& after, const QDateTime& when,
                  QStringList& out) {
    bookLines(before.pettyBooks, after.pettyBooks, kindWord(BookKind::PettyCash), when, out);
    bookLines(before.bankBooks, after.bankBooks, kindWord(BookKind::Bank), when, out);
    const QString name = QString::fromUtf16(history::kSetting);
    const auto side = [](const QString& text) {
        return Side{QString(), QString(), text, QString(), QString(), QString()};
    };
    for (int n = 1; n <= 12; ++n) {
        const QString was = periodText(before.periods, n);
        const QString is = periodText(after.periods, n);
        if (was != is) {
            out.append(historyLine(when, name, QString(), side(was), side(is)));
        }
    }
    if (headerText(before.periods) != headerText(after.periods)) {
        out.append(historyLine(when, name, QString(), side(headerText(before.periods)),
                               side(headerText(after.periods))));
    }
}

}  // namespace

QStringList yearSettingLines(const LineStore& pettyBooks, const LineStore& bankBooks,
                             const PeriodTable& t) {
    QStringList lines;
    for (const LineStore* books : {&pettyBooks, &bankBooks}) {
        for (const QString& line : *books) {
            lines.append(line);
        }
    }
    for (int n = 1; n <= 12; ++n) {
        lines.append(QStringLiteral("f,%1,%2,%3")
                         .arg(formatDate(t[n].start), formatDate(t[n].end))
                         .arg(t[n].lock));
    }
    QString header = QStringLiteral("g,%1,%2,%3,%4,")
                         .arg(t.openingBalance.toPlainString())
                         .arg(t.startMonthToStore())
                         .arg(t.usageTypeToStore())
                         .arg(t.startYear);
    if (!t.headerFacts.isEmpty()) {
        header += t.headerFacts + u',';
    }
    lines.append(header);
    return lines;
}

QString historyFileOf(const QString& yearFile) {
    const QFileInfo info(yearFile);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".history.csv");
}

QString historyHeading() {
    return QStringLiteral(
        "変更日時,種別,帳簿,変更前日付,変更前科目,変更前摘要,変更前収入,変更前支出,変更前相手帳簿,"
        "変更後日付,変更後科目,変更後摘要,変更後収入,変更後支出,変更後相手帳簿,備考,確認値");
}

QString openingBalancesText(const Workspace& ws) {
    QStringList words{ws.mainTitle(), ws.periods().openingBalance.toDisplayString()};
    for (const LineStore* books : {&ws.pettyBooks(), &ws.bankBooks()}) {
        for (const QString& line : *books) {
            const QString opening = bookLineField(line, 4);
            Amount amount;
            words << bookLineField(line, 3)
                  << (tryParseMoney(opening, amount) ? amount.toDisplayString() : opening);
        }
    }
    return words.join(u' ');
}

QString historyOpeningChange(const QDateTime& when, const QString& before, const QString& after,
                             const QString& note) {
    const auto side = [](const QString& text) {
        return Side{QString(), QString(), text, QString(), QString(), QString()};
    };
    return historyLine(when, QString::fromUtf16(history::kSetting), QString(), side(before),
                       side(after), note);
}

QString historyMarker(const QDateTime& when, const char16_t* kind, const QString& note,
                      const QString& fingerprint) {
    return historyLine(when, QString::fromUtf16(kind), QString(), {}, {}, note, fingerprint);
}

void YearChanges::restart(Workspace& ws) {
    restartFrom(ws);
    ws.m_entries.takeUntouchedEnds();
    m_compareAll = false;
}

void YearChanges::restartFrom(const Workspace& base) {
    know(base);
    m_compareAll = true;
    m_steps.clear();
    m_position = 0;
    m_saved = 0;
    m_pending.clear();
}

std::shared_ptr<YearChange> YearChanges::diff(const std::vector<Entry>& base,
                                              const YearSettings& baseSettings, const Workspace& ws,
                                              EntryList::UntouchedEnds ends) const {
    const int oldCount = static_cast<int>(base.size());
    const int newCount = ws.entries().count();
    const int shorter = std::min(oldCount, newCount);
    int head = std::min(ends.head, shorter);
    while (head < oldCount && head < newCount &&
           base[static_cast<size_t>(head)].sameContentAs(ws.entries().at(head))) {
        ++head;
    }
    int tail = std::min(ends.tail, shorter - head);
    while (tail < oldCount - head && tail < newCount - head &&
           base[static_cast<size_t>(oldCount - 1 - tail)].sameContentAs(
               ws.entries().at(newCount - 1 - tail))) {
        ++tail;
    }
    const YearSettings settings = settingsOf(ws);
    const bool settingsChanged = settingLinesOf(settings) != settingLinesOf(baseSettings);
    if (head + tail == oldCount && head + tail == newCount && !settingsChanged) {
        return nullptr;
    }
    auto step = std::make_shared<YearChange>();
    step->when = now();
    step->from = head;
    step->before.assign(base.begin() + head, base.end() - tail);
    step->after.assign(ws.entries().begin() + head, ws.entries().end() - tail);
    if (settingsChanged) {
        step->settingsBefore = baseSettings;
        step->settingsAfter = settings;
    }
    return step;
}

void YearChanges::know(const Workspace& ws) {
    m_known = ws.entries().share();
    m_knownSettings = settingsOf(ws);
}

EntryList::UntouchedEnds YearChanges::untouchedEnds(Workspace& ws) {
    const EntryList::UntouchedEnds ends = ws.m_entries.takeUntouchedEnds();
    if (m_compareAll) {
        m_compareAll = false;
        return {};
    }
    return ends;
}

bool YearChanges::record(Workspace& ws) {
    const std::shared_ptr<YearChange> step = diff(*m_known, m_knownSettings, ws, untouchedEnds(ws));
    if (!step) {
        return false;
    }
    keep(step);
    m_known = ws.entries().share();
    return true;
}

void YearChanges::keep(const std::shared_ptr<YearChange>& step) {
    if (step->settingsAfter) {
        m_knownSettings = *step->settingsAfter;
    }
    // A change after undoing drops the steps that were undone.
    m_steps.resize(m_position);
    if (m_saved && *m_saved > m_position) {
        m_saved.reset();
    }
    m_steps.push_back(step);
    ++m_position;
    m_pending.push_back({step, false, step->when});
}

bool YearChanges::amend(Workspace& ws) {
    const EntryList::UntouchedEnds ends = untouchedEnds(ws);
    const std::shared_ptr<YearChange> since = diff(*m_known, m_knownSettings, ws, ends);
    if (!since) {
        return false;
    }
    if (m_position == 0 || m_position != m_steps.size() || (m_saved && *m_saved == m_position)) {
        keep(since);
        m_known = ws.entries().share();
        return true;
    }
    const std::shared_ptr<const YearChange> last = m_steps.back();
    // The year before the last step, and one step from there to now.
    std::vector<Entry> base = *m_known;
    replaceLines(base, last->from, static_cast<int>(last->after.size()), last->before);
    const YearSettings baseSettings =
        last->settingsBefore ? *last->settingsBefore : m_knownSettings;
    // Outside the last step the year before it is the year known.
    const int knownCount = static_cast<int>(m_known->size());
    const EntryList::UntouchedEnds aroundLast{
        std::min(ends.head, last->from),
        std::min(ends.tail, knownCount - last->from - static_cast<int>(last->after.size()))};
    const std::shared_ptr<YearChange> step = diff(base, baseSettings, ws, aroundLast);
    if (!step) {
        // Back where the last step started: it is no step any more.
        know(ws);
        m_steps.pop_back();
        --m_position;
        std::erase_if(m_pending, [&](const Pending& p) { return p.step == last; });
        return true;
    }
    step->when = last->when;
    know(ws);
    m_steps.back() = step;
    for (Pending& p : m_pending) {
        if (p.step == last) {
            p.step = step;
        }
    }
    return true;
}

int YearChanges::lockedPeriodOf(const Workspace& ws, const YearChange& step) const {
    // A step that changes the settings (the locks among them) is the settings'.
    if (step.settingsBefore) {
        return 0;
    }
    for (const std::vector<Entry>* side : {&step.before, &step.after}) {
        for (const Entry& entry : *side) {
            const int period = periodOf(entry);
            if (period >= 1 && period <= 12 && ws.periods()[period].lock == 1) {
                return period;
            }
        }
    }
    return 0;
}

int YearChanges::lockedPeriodOfUndo(const Workspace& ws) const {
    return canUndo() ? lockedPeriodOf(ws, *m_steps[m_position - 1]) : 0;
}

int YearChanges::lockedPeriodOfRedo(const Workspace& ws) const {
    return canRedo() ? lockedPeriodOf(ws, *m_steps[m_position]) : 0;
}

ChangeShown YearChanges::apply(Workspace& ws, const YearChange& step, bool forward) {
    const std::vector<Entry>& out = forward ? step.before : step.after;
    const std::vector<Entry>& in = forward ? step.after : step.before;
    ws.m_entries.replaceRange(step.from, static_cast<int>(out.size()), in);
    // The known year takes the same change: nothing to compare next time.
    ws.m_entries.takeUntouchedEnds();
    m_known = ws.entries().share();
    if (const auto& settings = forward ? step.settingsAfter : step.settingsBefore) {
        putSettings(ws, *settings);
        m_knownSettings = *settings;
    }
    ws.modified = !atSavedState();
    ++ws.revision;
    ChangeShown shown;
    const std::vector<Entry>& near = in.empty() ? out : in;
    if (!near.empty()) {
        shown.period = periodOf(near.front());
    }
    if (!in.empty()) {
        shown.line = step.from;
    }
    return shown;
}

ChangeShown YearChanges::undo(Workspace& ws) {
    if (!canUndo()) {
        return {};
    }
    const std::shared_ptr<const YearChange> step = m_steps[--m_position];
    if (!m_pending.empty() && m_pending.back().step == step && !m_pending.back().undone) {
        m_pending.pop_back();
    } else {
        m_pending.push_back({step, true, now()});
    }
    return apply(ws, *step, false);
}

ChangeShown YearChanges::redo(Workspace& ws) {
    if (!canRedo()) {
        return {};
    }
    const std::shared_ptr<const YearChange> step = m_steps[m_position++];
    if (!m_pending.empty() && m_pending.back().step == step && m_pending.back().undone) {
        m_pending.pop_back();
    } else {
        m_pending.push_back({step, false, now()});
    }
    return apply(ws, *step, true);
}

QStringList YearChanges::pendingHistory() const {
    QStringList lines;
    for (const Pending& p : m_pending) {
        const YearChange& s = *p.step;
        if (p.undone) {
            entryLines(s.after, s.before, p.when, lines, true);
            if (s.settingsBefore) {
                settingLines(*s.settingsAfter, *s.settingsBefore, p.when, lines);
            }
        } else {
            entryLines(s.before, s.after, p.when, lines);
            if (s.settingsBefore) {
                settingLines(*s.settingsBefore, *s.settingsAfter, p.when, lines);
            }
        }
    }
    return lines;
}

}  // namespace tallyrix
