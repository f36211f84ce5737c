#include "analysis/csv_export.h"

#include <QFileInfo>

#include "analysis/monthly_table.h"
#include "core/app_title.h"
#include "core/atomic_file.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/line_store.h"
#include "core/prompter.h"
#include "core/text_helpers.h"
#include "ledger/view_state.h"
#include "yearfile/entry_facts.h"
#include "yearfile/history_file.h"

namespace tallyrix {
namespace {

QString annotated(QStringView description, QStringView otherBook) {
    QString text = description.toString();
    text += QStringLiteral("　《");
    text += otherBook;
    text += u'》';
    return text;
}

// The description of a line seen from the current book: a transfer names the
// other book.
QString describedFrom(const Entry& e, const BookWords& current) {
    const QString kind = e.field(KindField);
    const QString counterKind = e.field(CounterKindField);
    const QString description = e.field(DescriptionField);
    if (kind != counterKind) {
        if (kind == current.kind) {
            return annotated(description, e.field(CounterNameField));
        }
        if (counterKind == current.kind) {
            return annotated(description, e.field(NameField));
        }
    } else {
        if (e.field(CounterNameField) != current.name) {
            return annotated(description, e.field(CounterNameField));
        }
        if (e.field(NameField) != current.name) {
            return annotated(description, e.field(NameField));
        }
    }
    return description;
}

QString ledgerRecord(const EntryList& entries, int index, const LedgerCsvOptions& o) {
    const Entry& e = entries.at(index);
    const BookWords current = wordsOf(o.currentBook);
    QString line;
    const auto put = [&line](QStringView field) {
        line += field;
        line += u',';
    };
    for (int field : {KindField, NameField, CounterKindField, CounterNameField, DateField}) {
        put(e.field(field));
    }
    const QString kind = e.field(KindField);
    const QString counterKind = e.field(CounterKindField);
    // A transfer between kinds is titled with the kind of the other book.
    if (kind != counterKind && kind == current.kind) {
        put(counterKind);
    } else if (kind != counterKind && counterKind == current.kind) {
        put(kind);
    } else {
        put(e.field(TitleField));
    }
    if (o.allBooks) {
        put(e.field(DescriptionField));
        put(e.field(IncomeField));
        put(e.field(ExpenseField));
    } else {
        put(describedFrom(e, current));
        const bool own = kind == current.kind && e.field(NameField) == current.name;
        put(e.field(own ? IncomeField : ExpenseField));
        put(e.field(own ? ExpenseField : IncomeField));
    }
    if (o.balances) {
        put(entries.field(index, BalanceField));
    }
    return line;
}

// The keys with a column of their own, then one for the other facts.
constexpr const char16_t* kFactColumnKeys[] = {EntryFacts::kCounterparty, EntryFacts::kTax,
                                               EntryFacts::kDeduction, EntryFacts::kBusiness,
                                               EntryFacts::kTaxAmount};

QString factColumnsHeading() {
    return QStringLiteral("取引先,税区分,控除区分,事業区分,税額,その他,");
}

// The facts of a line in their columns, each followed by ",", the facts of
// other keys together in the last. A field that does not read goes whole into
// the last column, as written.
QString factCells(const Entry& e) {
    const QByteArrayView bytes = factsFieldOf(e.restBytes());
    const QString field = decodeCp932(bytes.data(), bytes.size());
    const FactsReading reading = readEntryFacts(field);
    QString cells;
    if (bytes.isEmpty() || !reading.ok()) {
        cells.fill(u',', std::size(kFactColumnKeys));
        return cells + csvField(field) + u',';
    }
    EntryFacts others = reading.facts;
    for (const char16_t* key : kFactColumnKeys) {
        cells += csvField(factWords(key, reading.facts.value(key).value_or(QString())));
        cells += u',';
        others.remove(key);
    }
    // The other facts readable: "key=value; key=value".
    QStringList rest;
    for (const auto& [key, value] : others.pairs()) {
        rest.append(key + u'=' + value);
    }
    return cells + csvField(rest.join(QStringLiteral("; "))) + u',';
}

}  // namespace

QStringList ledgerCsvLines(const EntryList& entries, const LedgerCsvOptions& o) {
    QStringList lines;
    if (o.headingLine) {
        QString heading =
            QStringLiteral("種別,帳簿名,相手種別,相手帳簿名,日　付,科　目,摘　要,収　入,支　出,");
        if (o.balances) {
            heading += QStringLiteral("差引残高,");
        }
        lines.append(heading);
    }
    const int currentId = o.currentBook ? entries.bookId(*o.currentBook) : -1;
    std::vector<int> exported;
    bool anyFacts = false;
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.at(i);
        const bool ofCurrentBook =
            currentId >= 0 && (e.ownBook() == currentId || e.counterBook() == currentId);
        if (!ofCurrentBook && !o.allBooks) {
            continue;
        }
        if (!o.accountFilter.isEmpty() && !e.fieldIs(TitleField, o.accountFilter)) {
            continue;
        }
        lines.append(ledgerRecord(entries, i, o));
        exported.push_back(i);
        anyFacts = anyFacts || !factsFieldOf(e.restBytes()).isEmpty();
    }
    // The facts beyond the twelve fields, in columns of their own when any line
    // exported carries them; a year without them exports as it always did.
    if (anyFacts) {
        const qsizetype first = o.headingLine ? 1 : 0;
        if (o.headingLine) {
            lines[0] += factColumnsHeading();
        }
        for (size_t k = 0; k < exported.size(); ++k) {
            lines[first + static_cast<qsizetype>(k)] += factCells(entries.at(exported[k]));
        }
    }
    return lines;
}

QStringList tableCsvLines(const MonthlyTable& table, bool headingLine) {
    QStringList lines;
    if (headingLine) {
        QString heading;
        for (int c = MonthlyTable::kTitleColumn; c <= MonthlyTable::kYearColumn; ++c) {
            heading += trimBlanks(table.cell(0, c));
            heading += u',';
        }
        lines.append(heading);
    }
    for (int row = 1; row < table.rowCount(); ++row) {
        const QString& title = table.title(row);
        if (title.isEmpty()) {
            continue;
        }
        if (table.marker(row) == QLatin1String("-")) {
            lines.append(title);
            continue;
        }
        QString line;
        for (int c = MonthlyTable::kTitleColumn; c <= MonthlyTable::kYearColumn; ++c) {
            QString text = table.cell(row, c);
            text.remove(u',');
            if (text.isEmpty()) {
                text = QStringLiteral("0");
            }
            line += trimBlanks(text);
            line += u',';
        }
        lines.append(line);
        if (table.marker(row) == QLatin1String("=")) {
            break;
        }
    }
    return lines;
}

QString csvEncodingName(CsvEncoding encoding) {
    return encoding == CsvEncoding::Utf8Bom ? QStringLiteral("utf8") : QStringLiteral("cp932");
}

std::optional<CsvEncoding> csvEncodingNamed(const QString& name) {
    if (name.compare(QLatin1String("cp932"), Qt::CaseInsensitive) == 0) {
        return CsvEncoding::Cp932;
    }
    if (name.compare(QLatin1String("utf8"), Qt::CaseInsensitive) == 0) {
        return CsvEncoding::Utf8Bom;
    }
    return std::nullopt;
}

QByteArray csvBytes(const QStringList& lines, CsvEncoding encoding) {
    LineStore store;
    store.assign(lines);
    if (encoding == CsvEncoding::Cp932) {
        return store.toBytes();
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + store.text().toUtf8();
}

void saveCsvLines(const QString& fileName, const QStringList& lines, CsvEncoding encoding) {
    saveFileAtomically(fileName, csvBytes(lines, encoding));
}

std::optional<QString> CsvExport::askFile(const QString& folder, const QString& proposed) {
    FileDialogRequest request;
    request.filter = QStringLiteral("CSVファイル|*.csv");
    request.defaultExt = QStringLiteral("csv");
    request.initialDir = folder;
    request.fileName = proposed;
    request.overwritePrompt = true;
    std::optional<QString> path = m_prompter.saveFileName(request);
    if (path) {
        m_lastFileName = QFileInfo(*path).fileName();
        if (!chooseEncoding()) {
            return std::nullopt;
        }
    }
    return path;
}

bool CsvExport::chooseEncoding() {
    if (!m_askEncoding) {
        return true;
    }
    switch (m_prompter.askYesNoCancel(encodingQuestion(m_encoding), QStringLiteral("Shift_JIS"),
                                      QStringLiteral("UTF-8 (BOM付き)"),
                                      QStringLiteral("キャンセル"))) {
        case DialogResult::Yes:
            m_encoding = CsvEncoding::Cp932;
            return true;
        case DialogResult::No:
            m_encoding = CsvEncoding::Utf8Bom;
            return true;
        default:
            return false;
    }
}

bool CsvExport::ask(const QString& question) {
    return m_prompter.taskMessage(applicationTitle(), applicationTitle(), TaskButtons::YesNo,
                                  TaskIcon::Question, question) == DialogResult::Yes;
}

void CsvExport::write(const QString& path, const QStringList& lines) {
    try {
        saveCsvLines(path, lines, m_encoding);
    } catch (const FileError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
        return;
    }
    m_prompter.taskMessage(QStringLiteral("確認"), QString(), TaskButtons::Ok,
                           TaskIcon::Information, csvDoneText());
}

void CsvExport::exportLedger(const EntryList& entries, const std::optional<BookRef>& currentBook,
                             const ViewState& state, const QString& folder) {
    const std::optional<QString> path = askFile(folder, QString());
    if (!path) {
        return;
    }
    LedgerCsvOptions options;
    options.currentBook = currentBook;
    options.accountFilter = state.accountFilter;
    options.allBooks = state.allBooksMode;
    // A running balance means nothing across books or for one title alone.
    if (options.accountFilter.isEmpty() && !options.allBooks) {
        options.balances = ask(balanceQuestion());
    }
    options.headingLine = ask(headingQuestion());
    write(*path, ledgerCsvLines(entries, options));
}

void CsvExport::exportTable(const MonthlyTable& table, const QString& folder) {
    const std::optional<QString> path = askFile(folder, m_lastFileName);
    if (!path) {
        return;
    }
    const bool headingLine = ask(headingQuestion());
    write(*path, tableCsvLines(table, headingLine));
}

void CsvExport::exportLines(const QStringList& lines, const QString& folder) {
    if (const std::optional<QString> path = askFile(folder, QString())) {
        write(*path, lines);
    }
}

}  // namespace tallyrix
