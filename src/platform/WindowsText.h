#pragma once
// Windows only: between the system's UTF-16 texts and the program's UTF-8 ones. A lone
// surrogate in a name becomes U+FFFD, a byte that is not UTF-8 becomes U+FFFD the other way.

#include <string>
#include <string_view>

namespace ombrel {

std::string utf8FromWide(std::wstring_view wide);
std::wstring wideFromUtf8(std::string_view utf8);

}  // namespace ombrel
