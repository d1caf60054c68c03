#pragma once
// How the program turns texts into numbers and numbers into texts, in one place.
//
// Numbers pass through text: the window holds texts, and a calculation reads them back with
// these rules. A number text is an optional leading minus sign, then decimal digits with at
// most one point among or around them, at least one digit in all ("5", "0.05", ".05", "5.").
// No spaces, signs, exponents or digit grouping. Conversions to whole numbers round an exact
// half to the even neighbour and fail rather than wrap when the value does not fit.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel {

enum class NumberError {
    NotANumber,  // the text does not follow the number form
    OutOfRange,  // a number, but too large for the type it is read into
};

// The text as a double. OutOfRange when it is beyond the range of a double.
std::expected<double, NumberError> parseDecimal(std::string_view text);

// Nearest whole number, halves to even, when it fits the type.
std::optional<int16_t> roundToInt16(double value);
std::optional<int32_t> roundToInt32(double value);

// parseDecimal followed by the rounding above.
std::expected<int16_t, NumberError> parseInt16(std::string_view text);
std::expected<int32_t, NumberError> parseInt32(std::string_view text);

// Plain decimal notation with at most 15 significant digits: no exponent, no grouping, no
// point for a whole number, a leading minus for a negative value ("-5950", "0.3").
std::string formatPlainDecimal(double value);

// The "0.0000" pattern: the value taken to 15 significant digits, then cut after the fourth
// decimal, rounding away from zero when the first digit cut off is 5 or more. A value that
// rounds to zero shows as "0.0000", without a sign.
std::string formatFourDecimals(double value);

// The value rounded to a whole number, halves to even, as a plain integer text.
std::string formatRoundedWhole(double value);

}  // namespace ombrel
