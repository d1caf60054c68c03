#pragma once
// Breaks a text into lines no longer than a given number of characters, so that a tooltip,
// which the window system does not wrap, fits a narrow screen. Pure: text in, text out.

#include <cstddef>
#include <string>
#include <string_view>

namespace ombrel {

// The longest tooltip line, in characters: about 380 pixels in the window's font, which leaves
// room on a screen 640 pixels wide, as a 1280-pixel screen is at twice the scale.
inline constexpr std::size_t kToolTipLineLength = 64;

// `text` with each of its lines ('\n' apart) broken at spaces into lines of at most `length`
// characters (UTF-8 characters, not bytes); a word longer than that is broken where it must be.
std::string wrappedLines(std::string_view text, std::size_t length);

}  // namespace ombrel
