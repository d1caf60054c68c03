// Fuzz target: the rules by which numbers pass through text.
//
// The input is read three ways at once: as a text to parse, its first eight bytes as a double
// (any bit pattern: subnormals, infinities, NaNs) to format, and its first four as a whole
// number. The checks:
//  - a text parses exactly when it has the number form, to the same value as the C library's
//    strtod (both round correctly), or fails as out of range exactly when strtod overflows;
//    the whole-number readings round that value, halves to even, or say it does not fit;
//  - every formatted text of a finite value has its documented form and reads back to the
//    value, within the precision the form keeps (15 significant digits, four decimals, whole);
//  - a whole number survives the round trip through every formatting exactly.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <expected>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzCheck.h"
#include "estimate/NumberText.h"

namespace {

using ombrel::NumberError;
using ombrel::fuzz::require;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An optional minus, digits, at most one point, at least one digit.
bool hasNumberForm(std::string_view text) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view before = text.substr(0, point);
    const std::string_view after =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto allDigits = [](std::string_view part) {
        for (char c : part) {
            if (!isDigit(c)) {
                return false;
            }
        }
        return true;
    };
    return allDigits(before) && allDigits(after) && before.size() + after.size() > 0;
}

// "-?[0-9]+", without leading zeros, and "0" not negative.
bool isWholeText(std::string_view text) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
        if (text == "0") {
            return false;
        }
    }
    if (text.empty() || (text.size() > 1 && text.front() == '0')) {
        return false;
    }
    for (char c : text) {
        if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

// "-?[0-9]+\.[0-9]{4}", not "-0.0000".
bool isFourDecimalText(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || text.size() - point - 1 != 4) {
        return false;
    }
    const std::string_view decimals = text.substr(point + 1);
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string_view::npos) {
        return false;
    }
    std::string_view integer = text.substr(0, point);
    if (integer.starts_with('-')) {
        integer.remove_prefix(1);
    }
    return !integer.empty() && integer.find_first_not_of("0123456789") == std::string_view::npos &&
           decimals.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number text as the C library reads it (in the "C" locale, as nothing here changes it), and
// whether it overflows.
struct Reference {
    double value;
    bool overflows;
};

Reference referenceValue(std::string_view text) {
    const std::string terminated(text);
    const double value = std::strtod(terminated.c_str(), nullptr);
    return {value, std::isinf(value)};
}

template <typename Int>
void checkWholeReading(std::expected<Int, NumberError> whole, double value, std::string_view text) {
    const double rounded = std::nearbyint(value);
    const bool fits = rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
                      rounded <= static_cast<double>(std::numeric_limits<Int>::max());
    if (fits) {
        require(whole.has_value() && static_cast<double>(*whole) == rounded,
                "a whole-number reading rounds halves to even", text);
    } else {
        require(!whole.has_value() && whole.error() == NumberError::OutOfRange,
                "a whole-number reading that does not fit is out of range", text);
    }
}

void checkParsing(std::string_view text) {
    const auto parsed = ombrel::parseDecimal(text);
    if (!hasNumberForm(text)) {
        require(!parsed && parsed.error() == NumberError::NotANumber,
                "a text without the number form is not a number", text);
        require(!ombrel::parseInt16(text) && !ombrel::parseInt32(text),
                "a text without the number form is no whole number", text);
        return;
    }
    const Reference reference = referenceValue(text);
    if (!parsed) {
        require(parsed.error() == NumberError::OutOfRange && reference.overflows,
                "a number text fails only by overflowing", text);
        return;
    }
    require(std::isfinite(*parsed) && *parsed == reference.value,
            "a number text reads as the correctly rounded double", text);
    checkWholeReading(ombrel::parseInt16(text), *parsed, text);
    checkWholeReading(ombrel::parseInt32(text), *parsed, text);
}

// Reads back a text that formatting wrote; it must be a number text.
double readBack(const std::string& text, std::string_view what) {
    const auto value = ombrel::parseDecimal(text);
    require(value.has_value(), what, text);
    return *value;
}

void checkFormatting(double value) {
    const double nearest = std::nearbyint(value);
    const auto small = ombrel::roundToInt16(value);
    const auto large = ombrel::roundToInt32(value);
    require(small.has_value() == (nearest >= -32768.0 && nearest <= 32767.0) &&
                (!small || *small == nearest),
            "rounding to 16 bits");
    require(large.has_value() == (nearest >= -2147483648.0 && nearest <= 2147483647.0) &&
                (!large || *large == nearest),
            "rounding to 32 bits");
    if (!std::isfinite(value)) {
        // Only the calculation's own checks keep these from being shown; formatting them must
        // merely not fail.
        (void)ombrel::formatPlainDecimal(value);
        (void)ombrel::formatFourDecimals(value);
        return;
    }

    // 15 significant digits: an error of at most half a unit in the 15th digit, which is at most
    // 5e-15 of the value, and the rounding of the reading back.
    const std::string plain = ombrel::formatPlainDecimal(value);
    require(plain.find_first_of("eE") == std::string::npos, "plain notation has no exponent",
            plain);
    const auto plainValue = ombrel::parseDecimal(plain);
    if (plainValue) {
        const double tolerance =
            std::max(std::fabs(value) * 5.5e-15, std::numeric_limits<double>::denorm_min());
        require(std::fabs(*plainValue - value) <= tolerance,
                "plain notation keeps 15 significant digits", plain);
        require(ombrel::formatPlainDecimal(*plainValue) == plain,
                "plain notation of its own reading is the same text", plain);
    } else {
        // Only the largest doubles round up past the range at 15 digits.
        require(std::fabs(value) > 1.797693134862315e308, "plain notation reads back", plain);
    }

    const std::string four = ombrel::formatFourDecimals(value);
    require(isFourDecimalText(four), "the four-decimal pattern", four);
    if (std::fabs(value) < 1e10) {
        const double fourValue = readBack(four, "the four-decimal text reads back");
        require(std::fabs(fourValue - value) <= 0.00005 + std::fabs(value) * 1e-14,
                "the four-decimal text is the value to four decimals", four);
    }

    const std::string whole = ombrel::formatRoundedWhole(value);
    require(isWholeText(whole), "the rounded whole text is a plain integer", whole);
    require(readBack(whole, "the rounded whole text reads back") == nearest,
            "the rounded whole text is the value rounded halves to even", whole);
}

void checkWholeRoundTrip(std::int32_t number) {
    const std::string expected = std::to_string(number);
    const double value = number;
    require(ombrel::formatPlainDecimal(value) == expected, "a whole number in plain notation",
            expected);
    require(ombrel::formatRoundedWhole(value) == expected, "a whole number as a rounded whole",
            expected);
    require(ombrel::formatFourDecimals(value) == expected + ".0000",
            "a whole number with four decimals", expected);
    require(ombrel::parseInt32(expected) == number, "a 32-bit number reads back", expected);
    const auto small = ombrel::parseInt16(expected);
    require(
        small.has_value() == (number >= -32768 && number <= 32767) && (!small || *small == number),
        "a 16-bit number reads back", expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkParsing(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        checkFormatting(value);
    }
    if (size >= sizeof(std::int32_t)) {
        std::int32_t number = 0;
        std::memcpy(&number, data, sizeof number);
        checkWholeRoundTrip(number);
    }
    return 0;
}
