#pragma once

#include <QString>

namespace tallyrix {

// A registration number of the qualified-invoice system (登録番号): "T" and
// 13 digits. A company's 13 digits are its corporate number, whose leftmost
// digit checks the other twelve; an individual's need not.
enum class RegistrationCheck {
    Ok,
    Malformed,        // not "T" and 13 digits
    CheckDigitFails,  // the shape is right, the check digit is not
};

// The number as kept: full-width digits and letters made half-width, blanks
// (full-width ones too) and hyphens and dashes ("-", "－", "‐", "ー") left out,
// a lower-case t made "T". Anything else stays, for the check to refuse.
QString normalisedRegistrationNumber(const QString& text);

// Checks the number as normalisedRegistrationNumber leaves it.
RegistrationCheck checkRegistrationNumber(const QString& text);

// What the window and the readers tell for a number of the wrong shape.
QString malformedRegistrationMessage();
// The question before a number whose check digit fails is kept.
QString checkDigitQuestion(const QString& number);

}  // namespace tallyrix
