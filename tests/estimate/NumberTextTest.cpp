/*
 * Checks the conversions between typed or shown text and numbers. Parsing is strict about form and
 * tells a text that is no number from one that is too large; whole numbers are rounded before
 * their range is checked. The formatters differ in their rounding: whole numbers send halves to
 * the even neighbour, four decimals send them away from zero, so the two must not be exchanged.
 */
#include "estimate/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ombrel {
namespace {

TEST(NumberTextTest, NumberForm) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Accepted is an optional minus, then digits with at most one point, which may come first or
    // last but not alone. Blanks, a plus sign, exponents, thousands separators and the names of
    // special values are refused.
    const Case cases[] = {
        {"5", 5.0},
        {"0.05", 0.05},
        {".05", 0.05},
        {"5.", 5.0},
        {"-12.5", -12.5},
        {"0500", 500.0},
        {"-.5", -0.5},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1.2.3", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1e3", std::nullopt},
        {"+5", std::nullopt},
        {"1,000", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"--5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = parseDecimal(c.text);
        // Ends the test on a mismatch, so that neither branch below reads a value or an error that
        // is not there.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (c.value) {
            EXPECT_DOUBLE_EQ(*value, *c.value);
        } else {
            EXPECT_EQ(value.error(), NumberError::NotANumber);
        }
    }
}

TEST(NumberTextTest, HugeAndTinyNumbers) {
    // 10 to the power 400 is beyond the largest double and is an error, while 10 to the power -401
    // is too small for one and is accepted as 0.
    const std::string huge = "1" + std::string(400, '0');
    EXPECT_EQ(parseDecimal(huge).error(), NumberError::OutOfRange);
    EXPECT_EQ(parseDecimal("0." + std::string(400, '0') + "1").value(), 0.0);
}

TEST(NumberTextTest, WholeNumbersRoundHalvesToEvenAndCheckTheRange) {
    struct Case {
        const char* text;
        std::optional<int> int16;
        std::optional<int> int32;
    };
    // Rounding comes first, so 32767.4 still fits 16 bits but 32767.5 becomes 32768 and does not.
    // On the negative side -32768.5 goes to the even -32768 and fits. The smallest int is written
    // as a subtraction because 2147483648 is no int literal.
    const Case cases[] = {
        {"12.5", 12, 12},
        {"13.5", 14, 14},
        {"-2.5", -2, -2},
        {"0.5", 0, 0},
        {"32767", 32767, 32767},
        {"32767.4", 32767, 32767},
        {"32767.5", std::nullopt, 32768},
        {"-32768", -32768, -32768},
        {"-32768.5", -32768, -32768},
        {"-32769", std::nullopt, -32769},
        {"2147483647", std::nullopt, 2147483647},
        {"2147483648", std::nullopt, std::nullopt},
        {"-2147483648", std::nullopt, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto small = parseInt16(c.text);
        ASSERT_EQ(small.has_value(), c.int16.has_value());
        if (c.int16) {
            EXPECT_EQ(*small, *c.int16);
        } else {
            EXPECT_EQ(small.error(), NumberError::OutOfRange);
        }
        const auto large = parseInt32(c.text);
        ASSERT_EQ(large.has_value(), c.int32.has_value());
        if (c.int32) {
            EXPECT_EQ(*large, *c.int32);
        }
    }
    EXPECT_EQ(parseInt16("x").error(), NumberError::NotANumber);
    // NaN has no whole value, and converting it to an integer type directly is undefined in C++.
    EXPECT_EQ(roundToInt32(std::nan("")), std::nullopt);
}

TEST(NumberTextTest, PlainDecimal) {
    struct Case {
        double value;
        const char* text;
    };
    // Values are cut to 15 significant digits, which hides binary noise: 0.1 + 0.2 gives "0.3".
    // Trailing zeros, exponents and the sign of a negative zero do not appear.
    const Case cases[] = {
        {4640.0, "4640"},
        {-5950.0, "-5950"},
        {0.0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {1.5, "1.5"},
        {-0.05, "-0.05"},
        {1e20, "100000000000000000000"},
        {1e-7, "0.0000001"},
        {123456789.123456789, "123456789.123457"},
        {2.0 / 3.0, "0.666666666666667"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatPlainDecimal(c.value), c.text);
    }
}

TEST(NumberTextTest, FourDecimalsRoundHalvesAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.03125 is exact in binary and so a true half: it goes to 0.0313, where half to even would
    // give 0.0312. A result that rounds to zero loses its minus sign.
    const Case cases[] = {
        {0.1, "0.1000"},
        {0.03125, "0.0313"},
        {-0.03125, "-0.0313"},
        {0.075, "0.0750"},
        {1.0 / 300.0, "0.0033"},
        {-0.1, "-0.1000"},
        {0.99995, "1.0000"},
        {-9.99996, "-10.0000"},
        {0.00005, "0.0001"},
        {0.00004999, "0.0000"},
        {-0.00001, "0.0000"},
        {0.0, "0.0000"},
        {12345.67891, "12345.6789"},
        // 15 significant digits first: 0.00014999999999999999 is 0.00015 there.
        {0.00015, "0.0002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatFourDecimals(c.value), c.text);
    }
}

TEST(NumberTextTest, RoundedWholeGoesHalfToEven) {
    // 9876.5 and 9877.5 go to 9876 and 9878, their even neighbours. The last case shows that the
    // value may exceed 32 bits.
    EXPECT_EQ(formatRoundedWhole(9876.5), "9876");
    EXPECT_EQ(formatRoundedWhole(9877.5), "9878");
    EXPECT_EQ(formatRoundedWhole(-0.4), "0");
    EXPECT_EQ(formatRoundedWhole(-12.6), "-13");
    EXPECT_EQ(formatRoundedWhole(3e12), "3000000000000");
}

}  // namespace
}  // namespace ombrel
