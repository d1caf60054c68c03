/*
 * Rewrites an absolute path into the form that opens. openableWindowsPath sorts the path by its
 * prefix, builds both spellings and lets the length of the usual one decide; a path of no known
 * kind comes back unchanged.
 */
#include "platform/WindowsPath.h"

namespace ombrel {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view kUncPrefix = L"\\\\";

// The backslash after the colon is required, so the drive-relative "C:name" does not count as a
// drive path.
bool startsWithDrive(std::wstring_view path) {
    return path.size() >= 3 &&
           ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
           path[1] == L':' && path[2] == L'\\';
}

// "\\server\share\...", not the "\\.\" and "\\?\" namespaces.
bool isUncPath(std::wstring_view path) {
    return path.starts_with(kUncPrefix) && path.size() > 2 && path[2] != L'.' && path[2] != L'?';
}

std::wstring joined(std::wstring_view prefix, std::wstring_view rest) {
    std::wstring path(prefix);
    path += rest;
    return path;
}

}  // namespace

std::wstring openableWindowsPath(std::wstring_view path) {
    // The same path in both forms, when it is of a kind that has both.
    std::wstring usual;
    std::wstring longForm;
    if (path.starts_with(kLongUncPrefix)) {
        usual = joined(kUncPrefix, path.substr(kLongUncPrefix.size()));
        longForm = path;
    } else if (path.starts_with(kLongPrefix) && startsWithDrive(path.substr(kLongPrefix.size()))) {
        usual = path.substr(kLongPrefix.size());
        longForm = path;
    } else if (startsWithDrive(path)) {
        usual = path;
        longForm = joined(kLongPrefix, path);
    } else if (isUncPath(path)) {
        usual = path;
        longForm = joined(kLongUncPrefix, path.substr(kUncPrefix.size()));
    } else {
        return std::wstring(path);
    }
    // The usual form is measured even when the long one was given. At 259 characters it still
    // leaves room for the null; at 260 the long form is returned.
    return usual.size() < kWindowsMaxPath ? usual : longForm;
}

}  // namespace ombrel
