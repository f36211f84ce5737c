#include "yearfile/entry_facts.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>

#include "core/cp932.h"

namespace tallyrix {
namespace {

constexpr char16_t kPrefix[] = u"x:";

bool needsEncoding(char16_t c) {
    return c < 0x20 || c == 0x7F || c >= 0x80 || c == u'%' || c == u',' || c == u'"' ||
           c == u';' || c == u'=';
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    return -1;
}

// The values a known key takes, for the keys whose values are a list.
constexpr std::string_view kTaxChoices[] = {"10", "8", "exempt", "outside", "export"};
constexpr std::string_view kDeductionChoices[] = {"invoice", "transitional", "small", "bookonly",
                                                  "none"};
constexpr std::string_view kBusinessChoices[] = {"1", "2", "3", "4", "5", "6"};

std::span<const std::string_view> choicesOf(std::string_view key) {
    if (key == "tax") {
        return kTaxChoices;
    }
    if (key == "ded") {
        return kDeductionChoices;
    }
    if (key == "biz") {
        return kBusinessChoices;
    }
    return {};
}

QStringList choicesOf(QStringView key) {
    QStringList choices;
    const QByteArray bytes = key.toLatin1();
    for (const std::string_view choice : choicesOf(std::string_view(bytes.data(), bytes.size()))) {
        choices.append(QString::fromLatin1(choice.data(), static_cast<qsizetype>(choice.size())));
    }
    return choices;
}

// Why the value of a known key cannot be taken; empty when it can.
QString valueProblem(const QString& key, const QString& value) {
    if (key == QStringView(EntryFacts::kCounterparty)) {
        return value.isEmpty() ? QStringLiteral("cp（取引先）が空です") : QString();
    }
    if (key == QStringView(EntryFacts::kTaxAmount)) {
        const bool digits = !value.isEmpty() && value.size() <= 15 &&
                            std::all_of(value.begin(), value.end(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
        return digits ? QString()
                      : QStringLiteral("taxamount（税額）「%1」は円の整数ではありません").arg(value);
    }
    const QStringList choices = choicesOf(key);
    if (choices.isEmpty() || choices.contains(value)) {
        return {};
    }
    return QStringLiteral("%1 の値「%2」は使えません（%3 のどれか）")
        .arg(key, value, choices.join(QStringLiteral(", ")));
}

}  // namespace

std::optional<QString> EntryFacts::value(QStringView key) const {
    for (const auto& [k, v] : m_pairs) {
        if (k == key) {
            return v;
        }
    }
    return std::nullopt;
}

void EntryFacts::set(const QString& key, const QString& value) {
    for (auto& [k, v] : m_pairs) {
        if (k == key) {
            v = value;
            return;
        }
    }
    m_pairs.emplace_back(key, value);
}

void EntryFacts::remove(QStringView key) {
    std::erase_if(m_pairs, [key](const auto& pair) { return pair.first == key; });
}

QString EntryFacts::field() const {
    if (m_pairs.empty()) {
        return {};
    }
    QString text = QString::fromUtf16(kPrefix);
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        if (i > 0) {
            text += u';';
        }
        text += percentEncoded(m_pairs[i].first) + u'=' + percentEncoded(m_pairs[i].second);
    }
    return text;
}

FactsReading readEntryFacts(QStringView field) {
    FactsReading reading;
    if (!field.startsWith(QStringView(kPrefix))) {
        reading.problem = QStringLiteral("x: で始まっていません");
        return reading;
    }
    const QStringView body = field.sliced(2);
    if (body.isEmpty()) {
        return reading;
    }
    for (const QStringView pair : body.split(u';')) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals < 0) {
            reading.problem = QStringLiteral("「%1」に = がありません").arg(pair);
            return reading;
        }
        const std::optional<QString> key = percentDecoded(pair.first(equals));
        const std::optional<QString> value = percentDecoded(pair.sliced(equals + 1));
        if (!key || !value) {
            reading.problem = QStringLiteral("「%1」の %XX が読めません").arg(pair);
            return reading;
        }
        if (key->isEmpty()) {
            reading.problem = QStringLiteral("「%1」にキーがありません").arg(pair);
            return reading;
        }
        if (reading.facts.value(*key)) {
            reading.problem = QStringLiteral("%1 が二度あります").arg(*key);
            return reading;
        }
        if (QString why = valueProblem(*key, *value); !why.isEmpty()) {
            reading.problem = why;
            return reading;
        }
        reading.facts.set(*key, *value);
    }
    return reading;
}

namespace {

// Whether the value of a known key, written without "%", is one it takes; any
// value of another key is.
bool knownValueReads(QByteArrayView key, QByteArrayView value) {
    const std::string_view k(key.data(), static_cast<size_t>(key.size()));
    if (k == "cp") {
        return !value.isEmpty();
    }
    if (k == "taxamount") {
        return !value.isEmpty() && value.size() <= 15 &&
               std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    const std::span<const std::string_view> choices = choicesOf(k);
    const std::string_view v(value.data(), static_cast<size_t>(value.size()));
    return choices.empty() || std::find(choices.begin(), choices.end(), v) != choices.end();
}

bool readsAsText(QByteArrayView field) {
    return readEntryFacts(decodeCp932(field.data(), field.size())).ok();
}

}  // namespace

bool factsFieldReads(QByteArrayView field) {
    if (!field.startsWith("x:")) {
        return false;
    }
    // One pass over the bytes. A field with "%" or a byte beyond ASCII, with a
    // pair without a key or "=", or with more keys than kept here is read the
    // text way.
    constexpr int kKeys = 16;
    std::array<QByteArrayView, kKeys> keys;
    int keyCount = 0;
    const char* p = field.data() + 2;
    const char* const end = field.data() + field.size();
    if (p == end) {
        return true;
    }
    const char* pairStart = p;
    const char* equals = nullptr;
    for (;; ++p) {
        if (p == end || *p == ';') {
            if (equals == nullptr || equals == pairStart || keyCount == kKeys) {
                return readsAsText(field);
            }
            const QByteArrayView key(pairStart, equals - pairStart);
            const QByteArrayView value(equals + 1, p - equals - 1);
            for (int k = 0; k < keyCount; ++k) {
                if (keys[static_cast<size_t>(k)] == key) {
                    return false;
                }
            }
            keys[static_cast<size_t>(keyCount++)] = key;
            if (!knownValueReads(key, value)) {
                return false;
            }
            if (p == end) {
                return true;
            }
            pairStart = p + 1;
            equals = nullptr;
            continue;
        }
        const auto c = static_cast<uchar>(*p);
        if (c >= 0x80 || c == '%') {
            return readsAsText(field);
        }
        if (c == '=' && equals == nullptr) {
            equals = p;
        }
    }
}

QByteArrayView factsFieldOf(QByteArrayView rest) {
    if (!rest.startsWith("x:")) {
        return {};
    }
    const qsizetype comma = rest.indexOf(',');
    return comma < 0 ? rest : rest.first(comma);
}

TaxFacts taxFactsOf(QByteArrayView rest) {
    TaxFacts facts;
    const QByteArrayView field = factsFieldOf(rest);
    if (field.isEmpty() || !factsFieldReads(field)) {
        return facts;
    }
    QByteArrayView body = field.sliced(2);
    while (!body.isEmpty()) {
        const qsizetype semicolon = body.indexOf(';');
        const QByteArrayView pair = semicolon < 0 ? body : body.first(semicolon);
        body = semicolon < 0 ? QByteArrayView() : body.sliced(semicolon + 1);
        const qsizetype equals = pair.indexOf('=');
        const QByteArrayView key = pair.first(equals);
        const QByteArrayView value = pair.sliced(equals + 1);
        if (key == "cp") {
            facts.counterparty = value;
        } else if (key == "tax") {
            facts.tax = value;
        } else if (key == "ded") {
            facts.deduction = value;
        } else if (key == "biz") {
            facts.business = value;
        }
    }
    return facts;
}

QString percentEncoded(QStringView value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (!needsEncoding(value[i].unicode())) {
            out += value[i];
            continue;
        }
        // Through UTF-8: a character beyond ASCII is its bytes, each encoded;
        // a pair of surrogates is one character.
        const qsizetype length =
            value[i].isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()
                ? 2
                : 1;
        for (const char byte : value.sliced(i, length).toUtf8()) {
            out += u'%';
            out += QString::number(static_cast<uchar>(byte), 16).toUpper().rightJustified(2, u'0');
        }
        i += length - 1;
    }
    return out;
}

std::optional<QString> percentDecoded(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype plain = 0;  // where the characters not yet taken start
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            continue;
        }
        // Characters written as they are (by hand, beyond ASCII too) still read.
        bytes += text.sliced(plain, i - plain).toUtf8();
        const int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
        plain = i + 1;
    }
    bytes += text.sliced(plain).toUtf8();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    return decoded;
}

QString factWords(QStringView key, const QString& value) {
    static const std::pair<const char16_t*, const char16_t*> kTaxWords[] = {{u"10", u"10%"},
                                                                            {u"8", u"8%（軽減）"},
                                                                            {u"exempt", u"非課税"},
                                                                            {u"outside", u"不課税"},
                                                                            {u"export", u"免税"}};
    static const std::pair<const char16_t*, const char16_t*> kDeductionWords[] = {
        {u"invoice", u"適格請求書"},
        {u"transitional", u"経過措置"},
        {u"small", u"少額特例"},
        {u"bookonly", u"帳簿のみ特例"},
        {u"none", u"控除不可"}};
    const auto lookUp = [&value](const auto& table) {
        for (const auto& [code, words] : table) {
            if (value == QStringView(code)) {
                return QString::fromUtf16(words);
            }
        }
        return value;
    };
    if (key == QStringView(EntryFacts::kTax)) {
        return lookUp(kTaxWords);
    }
    if (key == QStringView(EntryFacts::kDeduction)) {
        return lookUp(kDeductionWords);
    }
    if (key == QStringView(EntryFacts::kBusiness) && choicesOf(key).contains(value)) {
        return QStringLiteral("第%1種").arg(value);
    }
    return value;
}

QStringList factChoices(QStringView key) {
    return choicesOf(key);
}

std::optional<QString> factValueOfWords(QStringView key, const QString& text) {
    const auto folded = [](const QString& words) {
        return words.normalized(QString::NormalizationForm_KC).trimmed().toLower();
    };
    const QString typed = folded(text);
    for (const QString& value : choicesOf(key)) {
        const QString words = folded(factWords(key, value));
        const qsizetype note = words.indexOf(u'(');
        if (typed == value || typed == words || (note > 0 && typed == words.first(note))) {
            return value;
        }
    }
    // The word the invoice system itself is known by.
    if (key == QStringView(EntryFacts::kDeduction) && typed == QStringLiteral("適格")) {
        return QStringLiteral("invoice");
    }
    return std::nullopt;
}

QString unreadableFactsNotice(const QStringList& problems) {
    constexpr qsizetype kShown = 20;
    QString text = QStringLiteral(
        "取引先・税区分の欄（x:）が読めない行があります。その行は書かれているまま残します。");
    for (qsizetype i = 0; i < std::min(problems.size(), kShown); ++i) {
        text += QStringLiteral("\r\n") + problems[i];
    }
    if (problems.size() > kShown) {
        text += QStringLiteral("\r\nほか %1 行").arg(problems.size() - kShown);
    }
    return text;
}

}  // namespace tallyrix
