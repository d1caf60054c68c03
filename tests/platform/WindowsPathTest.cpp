// The form of the program's path on Windows, as plain text, on every system: the usual one while
// it is shorter than MAX_PATH, the "\\?\" one from there on, where Windows opens nothing in the
// usual form.

#include "platform/WindowsPath.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrel {
namespace {

// A path to the program of exactly `size` characters in the usual form, starting with `start`.
std::wstring programPath(const std::wstring& start, std::size_t size) {
    const std::wstring name = L"\\ombrel.exe";
    return start + std::wstring(size - start.size() - name.size(), L'd') + name;
}

TEST(WindowsPathTest, APathIsInTheUsualFormUnlessItIsTooLongToOpenSo) {
    const std::size_t longest = kWindowsMaxPath - 1;
    const std::wstring drive = L"C:\\Games\\";
    const std::wstring share = L"\\\\server\\share\\";
    const auto networkAsLong = [](const std::wstring& path) {
        return L"\\\\?\\UNC" + path.substr(1);
    };
    struct Case {
        const char* name;
        std::wstring path;
        std::wstring openable;
    };
    const Case cases[] = {
        {"a short path in the long form", L"\\\\?\\C:\\Games\\ombrel.exe",
         L"C:\\Games\\ombrel.exe"},
        {"a short network path in the long form", L"\\\\?\\UNC\\server\\share\\ombrel.exe",
         L"\\\\server\\share\\ombrel.exe"},
        {"a short path", L"C:\\Games\\ombrel.exe", L"C:\\Games\\ombrel.exe"},
        {"a short network path", L"\\\\server\\share\\ombrel.exe",
         L"\\\\server\\share\\ombrel.exe"},
        {"the longest path that opens in the usual form, in the long one",
         L"\\\\?\\" + programPath(drive, longest), programPath(drive, longest)},
        {"one character longer, in the long form", L"\\\\?\\" + programPath(drive, longest + 1),
         L"\\\\?\\" + programPath(drive, longest + 1)},
        {"one character longer, in the usual form", programPath(drive, longest + 1),
         L"\\\\?\\" + programPath(drive, longest + 1)},
        {"the longest network path in the long form", networkAsLong(programPath(share, longest)),
         programPath(share, longest)},
        {"a longer network path in the long form", networkAsLong(programPath(share, longest + 1)),
         networkAsLong(programPath(share, longest + 1))},
        {"a longer network path in the usual form", programPath(share, longest + 1),
         networkAsLong(programPath(share, longest + 1))},
        {"a volume without a drive letter", L"\\\\?\\Volume{1b3b}\\Games\\ombrel.exe",
         L"\\\\?\\Volume{1b3b}\\Games\\ombrel.exe"},
        {"a long path in the device namespace", programPath(L"\\\\.\\C:\\", longest + 1),
         programPath(L"\\\\.\\C:\\", longest + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(openableWindowsPath(c.path), c.openable);
    }
}

}  // namespace
}  // namespace ombrel
