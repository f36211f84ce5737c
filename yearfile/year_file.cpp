#include "yearfile/year_file.h"

#include "yearfile/amount_budget.h"

#include <QLocale>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "core/amount.h"
#include "core/bracket_keys.h"
#include "core/comma_text.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/format_settings.h"
#include "core/text_helpers.h"
#include "yearfile/entry_facts.h"
#include "yearfile/year_tax.h"

namespace tallyrix {
namespace {

// Fields of a line by the comma rule.
QStringList splitLine(const QString& line) {
    LineStore fields;
    fields.setCommaText(line);
    return fields.toStringList();
}

QString fieldOf(const QStringList& fields, int index) {
    return index < fields.size() ? fields[index] : QString();
}

// Integers of the file: the value, or 0 when the text is not a number.
int integerOr0(const QString& text) {
    return bracketInt(text, 0);
}

// The 12 period lines end 13 lines before the end; stops at the first that is
// not one. Returns true when all 12 were read.
// Runs `read` on the line `lineNumber` of the file: a date or an amount it
// cannot read is told with the line it is on.
template <typename LineNumber, typename Read>
auto atLine(const LineNumber& lineNumber, Read&& read) {
    try {
        return read();
    } catch (const ConversionError& error) {
        throw ConversionError(QStringLiteral("%1行目: ").arg(lineNumber()) + error.message());
    }
}

// `lineNumberOf` gives the line of the file of a line of `lines`.
bool readPeriods(LineStore& lines, PeriodTable& table, int& headerIndex,
                 const std::function<int(int)>& lineNumberOf) {
    const int p = lines.count() - 13;
    headerIndex = -1;
    if (p < 0) {
        return false;
    }
    for (int n = 1; n <= 12; ++n) {
        const QStringList fields = splitLine(lines[p]);
        if (fieldOf(fields, 0) != QLatin1String("f")) {
            return false;
        }
        table[n] =
            atLine([&] { return lineNumberOf(p + n - 1); },
                   [&] {
                       return Period{parseDate(fieldOf(fields, 1)), parseDate(fieldOf(fields, 2)),
                                     integerOr0(fieldOf(fields, 3))};
                   });
        lines.remove(p);
    }
    headerIndex = p;
    return true;
}

// True when the line was a header line.
bool readHeader(LineStore& lines, int index, PeriodTable& table, const QDate& today,
                const std::function<int()>& lineNumber) {
    const QString line = lines[index];
    const QStringList fields = splitLine(line);
    if (fieldOf(fields, 0) != QLatin1String("g")) {
        return false;  // no header: the values of the year before stay
    }
    table.openingBalance = atLine(lineNumber, [&] { return parseMoney(fieldOf(fields, 1)); });
    table.startMonth = integerOr0(fieldOf(fields, 2));
    table.usageType = integerOr0(fieldOf(fields, 3));
    // The start year counts only when a "," follows it.
    const QString yearText = fieldAt(line, QStringLiteral(","), 5);
    table.startYear = bracketInt(yearText, today.year());
    // The year's own facts follow the start year; a field that does not read
    // is kept as written and told by the caller.
    table.headerFacts =
        fieldOf(fields, 5).startsWith(QLatin1String("x:")) ? fieldOf(fields, 5) : QString();
    // A start month or usage type outside its range would break every month
    // lookup and the account titles: the program works with the first month and
    // a pocket-money year (what the main title already says of such a file), and
    // the file gets back what it held.
    table.asRead = {};
    if (table.startMonth < 1 || table.startMonth > 12) {
        table.asRead.startMonth = table.startMonth;
        table.startMonth = 1;
    }
    if (table.usageType != kBusinessUsage && table.usageType != kPocketMoneyUsage) {
        table.asRead.usageType = table.usageType;
        table.usageType = kPocketMoneyUsage;
    }
    if (table.startYear < 1900) {
        table.startYear = table[table.startMonth].start.year();
    }
    lines.remove(index);
    return true;
}

// Completes an entry line of an older version and aligns its main cash book name
// with the usage type; unchanged lines keep their exact text, changed ones
// keep `rest`, what the line holds after its twelfth field.
QString normalisedEntryLine(const QString& line, const QStringList& fields, int usageType,
                            bool align, const QString& rest) {
    QStringList result = fields;
    bool changed = false;
    if (fields.size() <= 8) {
        result = splitLine(line + QStringLiteral(",,,,,"));
        while (result.size() < kEntryFieldCount) {
            result.append(QString());
        }
        result[KindField] = kindWord(BookKind::Cash);
        result[NameField] = businessTitle();
        result[CounterKindField] = kindWord(BookKind::Cash);
        result[CounterNameField] = businessTitle();
        changed = true;
    }
    const QString from = usageType == kBusinessUsage ? pocketMoneyTitle() : businessTitle();
    const QString to = mainTitleFor(usageType);
    for (int index : {NameField, CounterNameField}) {
        if (align && index < result.size() && result[index] == from) {
            result[index] = to;
            changed = true;
        }
    }
    return changed ? joinEntryFields(result.mid(0, kEntryFieldCount), rest) : line;
}

// The line with the book fields added. A line whose last field is a quote left
// open would take them into that field and grow again at every computation, so
// the quote is closed first; a line that still does not gain them stays as it is.
std::optional<QString> completedLine(const QString& line, const QString& suffix, int maxFields) {
    std::vector<FieldSpan> spans;
    for (const QString& candidate : {line + suffix, line + u'"' + suffix}) {
        splitCommaText(candidate, spans);
        if (static_cast<int>(spans.size()) > maxFields) {
            // The book fields complete the twelve: what they would put after
            // the twelfth is not the line's.
            if (spans.size() > kEntryFieldCount) {
                const FieldSpan& extra = spans[kEntryFieldCount];
                return candidate.left(extra.start - (extra.quoted ? 1 : 0));
            }
            return candidate;
        }
    }
    return std::nullopt;
}

// A file whose amounts together leave the range is refused at once, naming the
// line, rather than shown with a wrong number later.
void takeFromBudget(AmountBudget& budget, Amount amount, int lineNumber) {
    if (!budget.take(amount)) {
        throw ConversionError(QStringLiteral("%1行目: ").arg(lineNumber) +
                              Amount::outOfRangeMessage());
    }
}

// One line of the file: where its bytes lie, and whether it holds a CR that
// is not part of its line break (dropped on reading, as every reader does).
// Eight bytes each: a busy year has a hundred thousand of them.
struct LineSpan {
    quint32 start = 0;
    quint32 length : 31 = 0;
    quint32 strayCr : 1 = 0;
};

// Calls `take` with each line of the bytes from `from` to `to` (offsets into
// `bytes`): LF ends a line, a CR before it is part of the break, and a last
// line without a break counts unless it is only CRs.
template <typename Take>
void forEachLine(QByteArrayView bytes, qsizetype from, qsizetype to, Take take) {
    const char* const data = bytes.data();
    const char* const end = data + to;
    const char* start = data + from;
    while (start < end) {
        const auto* lf =
            static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
        const char* stop = lf ? lf : end;
        const char* body = stop;
        if (lf && body > start && body[-1] == '\r') {
            --body;
        }
        const bool strayCr = std::memchr(start, '\r', static_cast<size_t>(body - start)) != nullptr;
        const bool onlyCrs = !lf && std::all_of(start, stop, [](char c) { return c == '\r'; });
        if (!onlyCrs) {
            take(LineSpan{static_cast<quint32>(start - data), static_cast<quint32>(body - start),
                          strayCr});
        }
        start = stop + 1;
    }
}

// Where the last lines of a file begin: after the fifteenth line break from
// the end (at least fourteen lines, enough for the twelve period lines and the
// header), or at the start of a shorter file.
qsizetype startOfLastLines(QByteArrayView bytes) {
    qsizetype pos = bytes.size();
    for (int found = 0; found < 15; ++found) {
        const void* lf = pos > 0 ? memrchr(bytes.data(), '\n', static_cast<size_t>(pos)) : nullptr;
        if (lf == nullptr) {
            return 0;
        }
        pos = static_cast<const char*>(lf) - bytes.data();
    }
    return pos + 1;
}

// What the file's lines are read into, one line at a time.
class LineReader {
public:
    LineReader(YearEdit& year, AmountBudget& budget) : m_year(year), m_budget(budget) {}

    // An entry line kept as the bytes of the file.
    void readEntry(const LineBytes& bytes, const LineSpan& span, int lineNumber) {
        Entry::BookFields books;
        QByteArrayView rest;
        Entry entry = atLine([lineNumber] { return lineNumber; },
                             [&] { return Entry(bytes, span.start, span.length, &books, &rest); });
        const int usage = m_year.periods().usageType;
        const bool align = m_year.periods().alignsMainBookNames();
        if (needsNormalising(entry, usage, align)) {
            const QString line = entry.text();
            m_year.entries().append(Entry(
                normalisedEntryLine(line, splitLine(line), usage, align, entry.rest()), m_packer));
        } else {
            m_year.entries().append(std::move(entry), &books);
        }
        takeAmounts(lineNumber);
        // The rest of the line as read: a line made again keeps it as it was.
        checkFacts(rest, lineNumber);
    }

    // Why the facts of the lines read cannot be read, a line each.
    const QStringList& factProblems() const { return m_factProblems; }

    // Any line as text.
    void readLine(const QString& line, int lineNumber) {
        std::vector<FieldSpan> spans;
        splitCommaText(line, spans);
        const QStringView first =
            spans.empty() ? QStringView() : QStringView(line).mid(spans[0].start, spans[0].length);
        if (first.startsWith(u'd')) {
            const int usage = m_year.periods().usageType;
            const bool align = m_year.periods().alignsMainBookNames();
            const Entry entry =
                atLine([lineNumber] { return lineNumber; }, [&] { return Entry(line); });
            m_year.entries().append(
                Entry(needsNormalising(entry, usage, align)
                          ? normalisedEntryLine(line, splitLine(line), usage, align, entry.rest())
                          : line,
                      m_packer));
            takeAmounts(lineNumber);
            checkFacts(m_year.entries().at(m_year.entries().count() - 1).restBytes(), lineNumber);
        } else if (first.startsWith(u'z')) {
            const QString kind =
                spans.size() > 1 ? line.mid(spans[1].start, spans[1].length) : QString();
            if (kind == kindWord(BookKind::PettyCash)) {
                m_year.pettyBooks().add(line);
            } else if (kind == kindWord(BookKind::Bank)) {
                m_year.bankBooks().add(line);
            } else {
                return;
            }
            Amount opening;
            if (spans.size() > 3 &&
                tryParseMoney(QStringView(line).mid(spans[3].start, spans[3].length), opening)) {
                takeFromBudget(m_budget, opening, lineNumber);
            }
        }
    }

private:
    // True for an older line or one naming the other usage type's main cash book.
    static bool needsNormalising(const Entry& entry, int usageType, bool align) {
        if (entry.fieldCount() <= 8) {
            return true;
        }
        if (!align) {
            return false;
        }
        const QString other = usageType == kBusinessUsage ? pocketMoneyTitle() : businessTitle();
        return entry.fieldIs(NameField, other) || entry.fieldIs(CounterNameField, other);
    }

    // The facts beyond the twelve fields of the entry just read; a field that
    // does not read is told, and the line is kept as it is.
    void checkFacts(QByteArrayView rest, int lineNumber) {
        if (rest.isEmpty()) {
            return;
        }
        const QByteArrayView field = factsFieldOf(rest);
        if (field.isEmpty()) {
            return;
        }
        if (factsFieldReads(field)) {
            return;
        }
        const FactsReading reading = readEntryFacts(decodeCp932(field.data(), field.size()));
        if (!reading.ok()) {
            m_factProblems.append(
                QStringLiteral("%1行目: %2").arg(lineNumber).arg(reading.problem));
        }
    }

    void takeAmounts(int lineNumber) {
        const Entry& entry = m_year.entries().at(m_year.entries().count() - 1);
        takeFromBudget(m_budget, entry.income(), lineNumber);
        takeFromBudget(m_budget, entry.expense(), lineNumber);
    }

    YearEdit& m_year;
    AmountBudget& m_budget;
    LinePacker m_packer;
    QStringList m_factProblems;
};

// A book line's name that its text would not write back as read.
void keepBookNameBytes(QByteArrayView line, YearEdit& year) {
    std::vector<FieldSpan> spans;
    splitCommaText(line, spans);
    if (spans.size() < 3) {
        return;
    }
    const QByteArrayView name = line.sliced(spans[2].start, spans[2].length);
    const QString text = decodeCp932(name.data(), name.size());
    if (encodeCp932(text) != name) {
        year.bookNameBytes().insert(text, name.toByteArray());
    }
}

// A book line as the bytes it was read with: its name as kept, the rest as text.
QByteArray bookLineBytes(const QString& line, const QHash<QString, QByteArray>& names) {
    std::vector<FieldSpan> spans;
    splitCommaText(line, spans);
    if (spans.size() >= 3) {
        const FieldSpan& name = spans[2];
        const auto kept = names.constFind(line.mid(name.start, name.length));
        if (kept != names.constEnd()) {
            return encodeCp932(line.left(name.start)) + *kept +
                   encodeCp932(line.mid(name.start + name.length));
        }
    }
    return encodeCp932(line);
}

ParseOutcome parseSharedBytes(const LineBytes& bytes, Workspace& ws, const QDate& today) {
    ParseOutcome outcome;
    // The year read takes the place of what `ws` held: no change to record.
    YearEdit year(ws, YearEdit::Record::None);
    applyCalendarDefaults(year.periods(), today.year());
    year.entries().clear();
    year.pettyBooks().clear();
    year.bankBooks().clear();
    year.bookNameBytes().clear();

    // The twelve period lines and the header end the file: they are read first,
    // as lines of their own, and taken out of the lines read after them. The
    // lines before them are read as they are found, with no list of them.
    const QByteArrayView all = bytes->bytes;
    const qsizetype lastLinesStart = startOfLastLines(all);
    std::vector<LineSpan> lastLines;
    forEachLine(all, lastLinesStart, all.size(),
                [&](const LineSpan& line) { lastLines.push_back(line); });
    const auto textOf = [&](const LineSpan& line) {
        return decodeCp932(all.data() + line.start, line.length, true);
    };
    const int tailCount = static_cast<int>(std::min<size_t>(lastLines.size(), 13));
    const size_t tailStart = lastLines.size() - static_cast<size_t>(tailCount);
    LineStore tail;
    for (size_t i = tailStart; i < lastLines.size(); ++i) {
        tail.add(textOf(lastLines[i]));
    }
    int headerIndex = -1;
    AmountBudget budget;
    // Only a file of thirteen lines or more has them.
    const bool longEnough = lastLinesStart > 0 || tailCount == 13;
    // The lines of the file are counted only for a message.
    const auto lineCount = [&] {
        int lines = static_cast<int>(lastLines.size());
        forEachLine(all, 0, lastLinesStart, [&lines](const LineSpan&) { ++lines; });
        return lines;
    };
    const auto tailLineNumber = [&](int index) { return lineCount() - tailCount + index + 1; };
    outcome.periodsFromFile =
        longEnough && readPeriods(tail, year.periods(), headerIndex, tailLineNumber);
    if (!outcome.periodsFromFile) {
        // The periods read before the broken line stay; the others keep the
        // calendar months set above.
        outcome.notices.append(invalidPeriodsMessage());
    } else if (readHeader(tail, headerIndex, year.periods(), today, lineCount) &&
               !budget.take(year.periods().openingBalance)) {
        // The header is the file's last line: its number counts them all.
        takeFromBudget(budget, year.periods().openingBalance, lineCount());
    }
    const int taken = tailCount - tail.count();

    // The records are reserved once, one for each line at most: growing the
    // list of a file of short lines would hold it twice while it moves.
    qsizetype lines = static_cast<qsizetype>(lastLines.size());
    const char* const linesEnd = all.data() + lastLinesStart;  // each line before ends in LF
    for (const char* p = all.data(); p < linesEnd; ++p, ++lines) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(linesEnd - p)));
    }
    year.entries().reserve(static_cast<int>(std::min<qsizetype>(lines, 1 << 26)));
    LineReader reader(year, budget);
    int lineNumber = 0;  // the lines before the periods keep their place
    const auto readLine = [&](const LineSpan& line) {
        ++lineNumber;
        const char* data = all.data() + line.start;
        // The first item's first character: after the quote of a quoted item.
        const qsizetype first = line.length > 0 && data[0] == '"' ? 1 : 0;
        if (!line.strayCr && first < line.length && data[first] == 'd') {
            reader.readEntry(bytes, line, lineNumber);
        } else if (line.strayCr || (first < line.length && data[first] == 'z')) {
            reader.readLine(textOf(line), lineNumber);
            if (!line.strayCr) {
                keepBookNameBytes(QByteArrayView(data, line.length), year);
            }
        }
    };
    forEachLine(all, 0, lastLinesStart, readLine);
    for (size_t i = 0; i < lastLines.size(); ++i) {
        if (i < tailStart || i >= tailStart + static_cast<size_t>(taken)) {
            readLine(lastLines[i]);
        }
    }
    completeOlderLines(year, 9);
    QStringList factProblems = reader.factProblems();
    if (const QString why = readYearTax(year.periods().headerFacts).problem; !why.isEmpty()) {
        factProblems.append(QStringLiteral("%1行目: %2").arg(lineCount()).arg(why));
    }
    if (!factProblems.isEmpty()) {
        outcome.notices.append(unreadableFactsNotice(factProblems));
    }
    return outcome;
}

}  // namespace

void completeOlderLines(YearEdit& year, int maxFields) {
    EntryList& entries = year.entries();
    if (!entries.mayHoldShortLines()) {
        return;
    }
    const Workspace& ws = year.year();
    // Lines of older versions that lack the book fields get the main cash book.
    const QString cash = kindWord(BookKind::Cash);
    const QString suffix =
        u',' + cash + u',' + ws.mainTitle() + u',' + cash + u',' + ws.mainTitle() + u',';
    bool shortLinesLeft = false;
    LinePacker packer;
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& entry = entries.at(i);
        if (entry.fieldCount() > maxFields) {
            continue;
        }
        if (auto line = completedLine(entries.line(i), suffix, maxFields)) {
            entries.replace(i, Entry(*line, packer));
        }
        shortLinesLeft = shortLinesLeft || entries.at(i).fieldCount() <= 9;
    }
    entries.setMayHoldShortLines(shortLinesLeft || maxFields < 9);
}

namespace {

// "67,108,864".
QString byteCount(qint64 bytes) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(bytes);
}

QString notWrittenReason() {
    return QStringLiteral("\r\nこのまま保存すると次に開けなくなるため、保存しませんでした。");
}

}  // namespace

std::optional<QString> yearTooLargeMessage(QByteArrayView bytes) {
    if (bytes.size() > kYearFileLimits.maxBytes) {
        return QStringLiteral("年度が大きすぎます（%1 バイト、上限は %2 バイト）。")
                   .arg(byteCount(bytes.size()), byteCount(kYearFileLimits.maxBytes)) +
               notWrittenReason();
    }
    int lineNumber = 1;
    const char* const end = bytes.data() + bytes.size();
    for (const char* start = bytes.data(); start < end; ++lineNumber) {
        const auto* lf =
            static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
        const char* stop = lf ? lf : end;
        const qsizetype length = stop - start - (lf && stop > start && stop[-1] == '\r');
        if (length > kYearFileLimits.maxLineBytes) {
            return QStringLiteral("%1 行目が長すぎます（%2 バイト、一行の上限は %3 バイト）。")
                       .arg(lineNumber)
                       .arg(byteCount(length), byteCount(kYearFileLimits.maxLineBytes)) +
                   notWrittenReason();
        }
        start = stop + 1;
    }
    if (lineNumber - 1 > kYearFileLimits.maxLines) {
        return QStringLiteral("年度の行が多すぎます（%1 行、上限は %2 行）。")
                   .arg(byteCount(lineNumber - 1), byteCount(kYearFileLimits.maxLines)) +
               notWrittenReason();
    }
    return std::nullopt;
}

std::optional<QString> lineTooLongMessage(const QString& line) {
    const int length = cp932ByteLength(line);
    if (length <= kYearFileLimits.maxLineBytes) {
        return std::nullopt;
    }
    return QStringLiteral(
               "一行が長すぎます（%1 バイト、一行の上限は %2 バイト）。\r\n"
               "年度ファイルが開けなくなるため、登録できません。摘要を短くしてください。")
        .arg(byteCount(length), byteCount(kYearFileLimits.maxLineBytes));
}

ParseOutcome parseYearBytes(QByteArray bytes, Workspace& ws, const QDate& today) {
    const LineBytes block(new LineBlock(std::move(bytes)));
    ParseOutcome outcome = parseSharedBytes(block, ws, today);
    outcome.bytes = block->bytes;
    return outcome;
}

ParseOutcome parseYearLines(LineStore& lines, Workspace& ws, const QDate& today) {
    return parseYearBytes(lines.toBytes(), ws, today);
}

ParseOutcome parseYearFile(const QString& path, Workspace& ws, const QDate& today) {
    return parseYearBytes(readTextFileBytes(path, kYearFileLimits), ws, today);
}

QByteArray yearFileBytes(const Workspace& ws) {
    QByteArray bytes;
    const QStringList settings = yearSettingLines(ws.pettyBooks(), ws.bankBooks(), ws.periods());
    bytes.reserve(static_cast<qsizetype>(ws.entries().count()) * 72 + settings.size() * 32);
    for (int i = 0; i < ws.entries().count(); ++i) {
        if (const std::optional<Amount> balance = ws.entries().balanceOf(i)) {
            bytes += ws.entries().at(i).bytesWithBalance(*balance);
        } else {
            bytes += ws.entries().at(i).bytes();
        }
        bytes += "\r\n";
    }
    const qsizetype books = ws.pettyBooks().count() + ws.bankBooks().count();
    for (qsizetype i = 0; i < settings.size(); ++i) {
        bytes += i < books && !ws.bookNameBytes().isEmpty()
                     ? bookLineBytes(settings[i], ws.bookNameBytes())
                     : encodeCp932(settings[i]);
        bytes += "\r\n";
    }
    return bytes;
}

LineStore serialiseYear(const Workspace& ws) {
    LineStore lines;
    lines.loadFromBytes(yearFileBytes(ws));
    return lines;
}

}  // namespace tallyrix
