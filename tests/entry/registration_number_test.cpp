#include "entry/registration_number.h"

#include <gtest/gtest.h>

using namespace tallyrix;

namespace {

TEST(RegistrationNumber, IsNormalisedAsTypedInAnyWidthWithBlanksAndHyphens) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"T4011001098993", "T4011001098993"},
        {"t4011001098993", "T4011001098993"},
        {"Ｔ４０１１００１０９８９９３", "T4011001098993"},
        {"T 4011 0010 98993", "T4011001098993"},
        {"Ｔ　４０１１－００１０‐９８９９３", "T4011001098993"},
        {"T-4011-001-098993", "T4011001098993"},
        {"Tー4011ー001ー098993", "T4011001098993"},
        {"ｔ４０１１００１０９８９９３", "T4011001098993"},
        {"T401100109899X", "T401100109899X"},  // left for the check to refuse
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalisedRegistrationNumber(QString::fromUtf8(c.typed)),
                  QString::fromUtf8(c.kept))
            << c.typed;
    }
}

TEST(RegistrationNumber, IsCheckedForItsShapeAndTheCorporateCheckDigit) {
    using R = RegistrationCheck;
    const struct {
        const char* number;
        R result;
    } cases[] = {
        {"T4011001098993", R::Ok},
        {"T2120901007402", R::Ok},
        {"T7010705000725", R::Ok},
        {"T7123456789012", R::Ok},
        {"Ｔ７０１０－７０５０－００７２５", R::Ok},
        {"T5011001098993", R::CheckDigitFails},
        {"T4011001098994", R::CheckDigitFails},
        {"T7123456789013", R::CheckDigitFails},
        {"4011001098993", R::Malformed},    // no T
        {"T401100109899", R::Malformed},    // 12 digits
        {"T40110010989931", R::Malformed},  // 14 digits
        {"X4011001098993", R::Malformed},
        {"T40110010989a3", R::Malformed},
        {"TT011001098993", R::Malformed},
        {"", R::Malformed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkRegistrationNumber(QString::fromUtf8(c.number)), c.result) << c.number;
    }
}

}  // namespace
