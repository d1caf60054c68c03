/*
 * Converts paths, arguments and other texts between UTF-16 and UTF-8. Both converters call the
 * system twice, first without a buffer to learn the size, then to fill a string of that size.
 * Command-line arguments are turned into UTF-8 here, and pathFromArgument turns one back into
 * UTF-16.
 */
#include "platform/SystemText.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <limits>

#include "platform/WindowsText.h"

namespace ombrel {

namespace {

// Caps a size at the largest int, the type the conversion calls take; a longer text is cut there
// instead of wrapping to a negative length.
int lengthOf(std::size_t size) {
    return static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max()));
}

}  // namespace

std::string utf8FromWide(std::wstring_view wide) {
    // The system call reports a length of zero as an error, so an empty text is answered first.
    if (wide.empty()) {
        return {};
    }
    const int size = lengthOf(wide.size());
    const int bytes =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

std::wstring wideFromUtf8(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size = lengthOf(utf8.size());
    const int units = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), units);
    return wide;
}

std::string pathText(const std::filesystem::path& path) {
    return utf8FromWide(path.native());
}

std::filesystem::path pathFromArgument(std::string_view argument) {
    return std::filesystem::path(wideFromUtf8(argument));
}

std::vector<std::string> commandLineArguments(int /*argc*/, char** /*argv*/) {
    // argv holds the arguments in the system's code page, which cannot hold every name.
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // Index 0 is the program's name; a failed split gives an empty list.
    for (int i = 1; wide != nullptr && i < count; ++i) {
        arguments.push_back(utf8FromWide(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

}  // namespace ombrel
