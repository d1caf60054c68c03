#include "estimate/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
#include <clocale>
#include <cstdlib>
#endif

namespace ombrel {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool hasNumberForm(std::string_view text) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    int digits = 0;
    int points = 0;
    for (char c : text) {
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

template <typename Int>
std::optional<Int> roundToInt(double value) {
    // nearbyint honours the default rounding mode, round half to even.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);
}

template <typename Int>
std::expected<Int, NumberError> parseInt(std::string_view text) {
    const auto value = parseDecimal(text);
    if (!value) {
        return std::unexpected(value.error());
    }
    if (const auto whole = roundToInt<Int>(*value)) {
        return *whole;
    }
    return std::unexpected(NumberError::OutOfRange);
}

// A finite value as its decimal digits (15 significant ones, trailing zeros dropped) and the
// power of ten of the first digit: 0.03125 gives "3125" and -2.
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // empty for zero
    int exponent = 0;
};

DecimalDigits toFifteenSignificantDigits(double value) {
    DecimalDigits result;
    if (value == 0.0 || !std::isfinite(value)) {
        return result;
    }
    // "-d.dddddddddddddde+XX"
    std::array<char, 40> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, 14);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(written.ptr - buffer.data()));
    std::size_t pos = 0;
    if (text[pos] == '-') {
        result.negative = true;
        ++pos;
    }
    const std::size_t e = text.find('e');
    for (; pos < e; ++pos) {
        if (text[pos] != '.') {
            result.digits.push_back(text[pos]);
        }
    }
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.starts_with('+')) {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(),
                    result.exponent);
    while (!result.digits.empty() && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    return result;
}

// Digits with the first at power `exponent`, written out in plain notation.
std::string plainFromDigits(bool negative, const std::string& digits, int exponent) {
    if (digits.empty()) {
        return "0";
    }
    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else if (exponent + 1 >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent + 1);
        out += digits.substr(0, integerDigits);
        out += '.';
        out += digits.substr(integerDigits);
    }
    return out;
}

// std::from_chars in fixed notation. Standard libraries without it for doubles (libc++ 16, used
// by the fuzz build) read the text with strtod in the "C" locale instead, which rounds the same
// way; only an overflow counts as out of range there, as the text then reads as infinite.
std::from_chars_result readFixedDecimal(std::string_view text, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(text.data(), text.data() + text.size(), value,
                           std::chars_format::fixed);
#else
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string terminated(text);
    char* end = nullptr;
    const double read = strtod_l(terminated.c_str(), &end, cLocale);
    const auto consumed = static_cast<std::size_t>(end - terminated.c_str());
    if (std::isinf(read)) {
        return {text.data() + consumed, std::errc::result_out_of_range};
    }
    value = read;
    return {text.data() + consumed, std::errc{}};
#endif
}

}  // namespace

std::expected<double, NumberError> parseDecimal(std::string_view text) {
    if (!hasNumberForm(text)) {
        return std::unexpected(NumberError::NotANumber);
    }
    double value = 0.0;
    const auto [end, error] = readFixedDecimal(text, value);
    if (error == std::errc::result_out_of_range) {
        // A non-zero digit before the point makes the value at least 1, so it overflowed;
        // otherwise it is too small to be told from zero.
        const std::string_view integerPart = text.substr(0, text.find('.'));
        if (integerPart.find_first_of("123456789") != std::string_view::npos) {
            return std::unexpected(NumberError::OutOfRange);
        }
        return text.starts_with('-') ? -0.0 : 0.0;
    }
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::unexpected(NumberError::NotANumber);
    }
    return value;
}

std::optional<int16_t> roundToInt16(double value) {
    return roundToInt<int16_t>(value);
}
std::optional<int32_t> roundToInt32(double value) {
    return roundToInt<int32_t>(value);
}

std::expected<int16_t, NumberError> parseInt16(std::string_view text) {
    return parseInt<int16_t>(text);
}
std::expected<int32_t, NumberError> parseInt32(std::string_view text) {
    return parseInt<int32_t>(text);
}

std::string formatPlainDecimal(double value) {
    const DecimalDigits d = toFifteenSignificantDigits(value);
    return plainFromDigits(d.negative, d.digits, d.exponent);
}

std::string formatFourDecimals(double value) {
    DecimalDigits d = toFifteenSignificantDigits(value);
    // Keep the digits down to the fourth decimal, whose power of ten is -4.
    const int kept = d.exponent + 1 + 4;
    std::string digits;
    int exponent = d.exponent;
    if (kept <= 0) {
        // Every digit lies below the fourth decimal; only a first cut digit of 5 or more
        // (possible when kept is 0) rounds up to 0.0001.
        const bool roundsUp = kept == 0 && !d.digits.empty() && d.digits[0] >= '5';
        digits = roundsUp ? "1" : "";
        exponent = -4;
    } else {
        digits = d.digits.substr(
            0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(kept)));
        const bool roundsUp = static_cast<int>(d.digits.size()) > kept &&
                              d.digits[static_cast<std::size_t>(kept)] >= '5';
        digits.resize(static_cast<std::size_t>(kept), '0');
        if (roundsUp) {
            // Add one at the last kept digit, carrying to the left.
            int i = kept - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    // Write the digits out with at least one integer digit and exactly four decimals.
    std::string text = plainFromDigits(false, isZero ? std::string{} : digits, exponent);
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        text += ".0000";
    } else {
        text.append(4 - (text.size() - point - 1), '0');
    }
    return (d.negative && !isZero) ? "-" + text : text;
}

std::string formatRoundedWhole(double value) {
    const double rounded = std::nearbyint(value);
    if (rounded == 0.0) {
        return "0";
    }
    std::array<char, 400> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                       std::chars_format::fixed, 0);
    return std::string(buffer.data(), written.ptr);
}

}  // namespace ombrel
