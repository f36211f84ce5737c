#include "entry/cash_count_model.h"

#include "core/errors.h"
#include "core/format_settings.h"
#include "core/prompter.h"
#include "entry/entry_dialog_model.h"
#include "ledger/ledger_model.h"
#include "ledger/ledger_search.h"
#include "yearfile/workspace.h"

namespace tallyrix {

CashCountModel::CashCountModel(LedgerModel& ledger, LedgerSearch& search, EntryDialogModel& entry,
                               Prompter& prompter, Folders folders)
    : m_ledger(ledger),
      m_search(search),
      m_entry(entry),
      m_prompter(prompter),
      m_store(folders.dataFile(cashCountFile())) {}

void CashCountModel::open(const QDate& day, const QStringList& titles) {
    const Workspace& ws = m_ledger.workspace();
    m_books = tillBooks(ws);
    m_bookIndex =
        ws.currentBook ? std::max(0, static_cast<int>(m_books.indexOf(*ws.currentBook))) : 0;
    m_day = day;
    m_titleChoices.clear();
    for (const QString& title : titles) {
        if (!title.trimmed().isEmpty() && !m_titleChoices.contains(title)) {
            m_titleChoices.append(title);
        }
    }
    // A difference is booked under a title of the master, so that the entry
    // lands on a line of the return and the entry dialog offers its title to
    // correct it; the first named here that the master has, else the first,
    // which every shipped master and the return know.
    const auto firstHeld = [this](std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names) {
            if (m_titleChoices.contains(QString::fromUtf16(name))) {
                return QString::fromUtf16(name);
            }
        }
        return QString::fromUtf16(*names.begin());
    };
    m_excessTitle = firstHeld({u"雑収入", u"臨時収入"});
    m_shortageTitle = firstHeld({u"雑費", u"雑損失"});
    for (const QString& title : {m_excessTitle, m_shortageTitle}) {
        if (!m_titleChoices.contains(title)) {
            m_titleChoices.append(title);
        }
    }
    m_closed = false;
    m_printRequested = false;
    loadKept();
}

void CashCountModel::close() {
    keep();
    m_closed = true;
}

QStringList CashCountModel::bookCaptions() const {
    QStringList captions;
    for (const BookRef& book : m_books) {
        captions.append(tillBookCaption(book));
    }
    return captions;
}

void CashCountModel::chooseBook(int index) {
    if (index < 0 || index >= m_books.size() || index == m_bookIndex) {
        return;
    }
    keep();
    m_bookIndex = index;
    loadKept();
}

void CashCountModel::setDay(const QDate& day) {
    if (!day.isValid() || day == m_day) {
        return;
    }
    keep();
    m_day = day;
    loadKept();
}

bool CashCountModel::setDayText(const QString& text) {
    const std::optional<QDate> day = tryParseDate(text.trimmed());
    if (!day) {
        m_prompter.showNotice(QStringLiteral("確認"),
                              QStringLiteral("日付は 2015/04/10 のように入力してください。"));
        return false;
    }
    setDay(*day);
    return true;
}

bool CashCountModel::setPiecesText(size_t row, const QString& text) {
    if (row >= m_count.pieces.size()) {
        return false;
    }
    const QString digits = text.trimmed();
    // An empty box counts none.
    const std::optional<qint64> pieces = digits.isEmpty() ? 0 : readPieces(digits);
    if (!pieces) {
        m_prompter.showNotice(QStringLiteral("確認"),
                              QStringLiteral("%1円の枚数は %2 桁までの数字で入力してください。")
                                  .arg(Amount::fromYen(kDenominations[row]).toDisplayString())
                                  .arg(kCountDigits));
        return false;
    }
    m_count.pieces[row] = *pieces;
    return true;
}

QString CashCountModel::amountText(size_t row) const {
    return m_count.amountOf(row).toDisplayString();
}

Amount CashCountModel::bookBalance() const {
    return balanceAtEndOfDay(m_ledger.workspace(), book(), m_day);
}

bool CashCountModel::bookDifference() {
    const Amount diff = difference();
    if (diff == Amount()) {
        m_prompter.showNotice(QStringLiteral("確認"),
                              QStringLiteral("実際有高と帳簿残高は一致しています。"));
        return false;
    }
    keep();
    const QString title = diff > Amount() ? m_excessTitle : m_shortageTitle;
    if (title.trimmed().isEmpty()) {
        m_prompter.showNotice(QStringLiteral("確認してください。"),
                              QStringLiteral("科目が入力されていません"));
        return false;
    }
    // The entry is made in the counted book, as the dialog would make it there.
    m_search.clear(LedgerSearch::ClearAll);
    m_ledger.showBook(book());
    const bool continuous = m_entry.continuousInput();
    m_entry.openNew(m_day);
    m_entry.pickTitle(title);
    m_entry.setDescription(differenceDescription());
    if (diff > Amount()) {
        m_entry.setIncome(diff);
    } else {
        m_entry.setExpense(-diff);
    }
    m_entry.setContinuousInput(false);
    const bool booked = m_entry.registerEntry();
    m_entry.setContinuousInput(continuous);
    m_entry.close();
    // This window stays open over the main window, which shows the entry and
    // the balance it leaves at once, not when this window closes.
    if (booked) {
        m_ledger.repaintNow();
    }
    return booked;
}

void CashCountModel::requestPrint() {
    keep();
    m_printRequested = true;
    m_closed = true;
}

CashCountSheet CashCountModel::sheet() const {
    return tillSheet(m_ledger.workspace(), book(), m_day, m_count);
}

void CashCountModel::loadKept() {
    m_count = CashCount{};
    m_hadKept = false;
    try {
        if (const auto kept = m_store.find(book(), m_day)) {
            m_count = *kept;
            m_hadKept = true;
        }
    } catch (const TallyError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
    }
}

void CashCountModel::keep() {
    // A book and day never counted leave no line; a count emptied replaces the one kept.
    if (m_count.isEmpty() && !m_hadKept) {
        return;
    }
    try {
        m_store.keep(book(), m_day, m_count);
    } catch (const TallyError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
    }
}

}  // namespace tallyrix
