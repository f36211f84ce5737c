#include "entry/registration_number.h"

namespace tallyrix {
namespace {

constexpr int kDigits = 13;

bool isDropped(QChar c) {
    switch (c.unicode()) {
        case u' ':
        case u'\t':
        case 0x3000:  // full-width space
        case u'-':
        case 0x2010:  // hyphen
        case 0x2011:  // non-breaking hyphen
        case 0x2012:  // figure dash
        case 0x2013:  // en dash
        case 0x2014:  // em dash
        case 0x2212:  // minus sign
        case 0x30FC:  // ー, typed for a dash with an input method on
        case 0xFF0D:  // －
        case 0xFF70:  // half-width ｰ
            return true;
        default:
            return false;
    }
}

// The corporate number's check: the leftmost digit is 9 - (sum of Pn * Qn
// mod 9), Pn the n-th of the other twelve digits from the right, Qn 1 for an
// odd n and 2 for an even one.
bool checkDigitHolds(QStringView digits) {
    int sum = 0;
    for (int n = 1; n < kDigits; ++n) {
        const int p = digits[kDigits - n].unicode() - u'0';
        sum += p * (n % 2 == 1 ? 1 : 2);
    }
    return digits[0].unicode() - u'0' == 9 - sum % 9;
}

}  // namespace

QString normalisedRegistrationNumber(const QString& text) {
    // NFKC makes full-width letters and digits half-width; it keeps ー and ‐.
    const QString folded = text.normalized(QString::NormalizationForm_KC);
    QString number;
    number.reserve(folded.size());
    for (const QChar c : folded) {
        if (!isDropped(c)) {
            number += c;
        }
    }
    if (number.startsWith(u't')) {
        number[0] = u'T';
    }
    return number;
}

RegistrationCheck checkRegistrationNumber(const QString& text) {
    const QString number = normalisedRegistrationNumber(text);
    if (number.size() != kDigits + 1 || number[0] != u'T') {
        return RegistrationCheck::Malformed;
    }
    const QStringView digits = QStringView(number).sliced(1);
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return RegistrationCheck::Malformed;
        }
    }
    return checkDigitHolds(digits) ? RegistrationCheck::Ok : RegistrationCheck::CheckDigitFails;
}

QString malformedRegistrationMessage() {
    return QStringLiteral("登録番号は T と13桁の数字です");
}

QString checkDigitQuestion(const QString& number) {
    return QStringLiteral(
               "登録番号 %1 は法人番号の検査用数字（先頭の数字）と合いません。\r\n"
               "個人事業者の番号ならこのままで正しいことがあります。\r\n"
               "この番号で登録しますか？")
        .arg(number);
}

}  // namespace tallyrix
