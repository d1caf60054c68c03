#include "platform/RegularFile.h"

#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "platform/WindowsErrorText.h"
#include "platform/WindowsText.h"

namespace ombrel {

namespace {

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// Whether the path names a device of the device namespace rather than a file on one: "\\.\C:"
// (a volume), "\\.\PhysicalDrive0" (a disk), "\\?\Volume{...}", "\\.\COM1". Such a name has no
// folder in it; "\\.\C:\data\VRAL.dat" and "\\?\UNC\server\share\VRAL.dat" are files. Checked
// before opening: a volume opens as a disk, and without administrator rights not at all.
bool namesADevice(std::wstring path) {
    std::ranges::replace(path, L'/', L'\\');
    for (const std::wstring_view prefix : {L"\\\\.\\", L"\\\\?\\", L"\\??\\"}) {
        if (path.starts_with(prefix)) {
            const std::wstring_view name = std::wstring_view(path).substr(prefix.size());
            return !name.empty() && name.find(L'\\') == std::wstring_view::npos;
        }
    }
    return false;
}

}  // namespace

std::string windowsErrorText(std::uint32_t code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return "No such file or directory";
        case ERROR_ACCESS_DENIED:
            return "Permission denied";
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return "the file is in use by another program";
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return "the name is not a valid file name";
        case ERROR_PIPE_BUSY:
            return "it is a pipe, not a regular file";
        default:
            break;
    }
    wchar_t* words = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    std::string text = length > 0 ? utf8FromWide({words, length}) : std::string();
    ::LocalFree(words);
    // One line: the system breaks its longer texts into several.
    for (std::size_t lineEnd = text.find("\r\n"); lineEnd != std::string::npos;
         lineEnd = text.find("\r\n", lineEnd)) {
        text.replace(lineEnd, 2, " ");
    }
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) {
        text.pop_back();
    }
    // A text with a place for an insert ("%1") that nobody fills says less than the number.
    const bool unfilled = std::ranges::adjacent_find(text, [](char a, char b) {
                              return a == '%' && b >= '0' && b <= '9';
                          }) != text.end();
    return text.empty() || unfilled ? "Windows error " + std::to_string(code) : text;
}

std::expected<RegularFile, std::string> RegularFile::open(const std::filesystem::path& path) {
    if (namesADevice(path.native())) {
        return std::unexpected("it is a device, not a regular file");
    }
    // Backup semantics let a folder be opened too, so that it can be named as one. Opening a
    // device or a pipe returns at once; nothing is read from it.
    const HANDLE handle = ::CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD reason = ::GetLastError();
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return std::unexpected("it is a folder");
        }
        return std::unexpected(windowsErrorText(reason));
    }
    RegularFile file(reinterpret_cast<Handle>(handle), 0);
    switch (::GetFileType(handle)) {
        case FILE_TYPE_DISK:
            break;
        case FILE_TYPE_CHAR:
            return std::unexpected("it is a device, not a regular file");
        case FILE_TYPE_PIPE:
            return std::unexpected("it is a pipe, not a regular file");
        default:
            return std::unexpected("it is not a regular file");
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information)) {
        return std::unexpected(windowsErrorText(::GetLastError()));
    }
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        return std::unexpected("it is a folder");
    }
    file.size_ = (std::uintmax_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    return file;
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), size_(other.size_) {}

RegularFile::~RegularFile() {
    if (handle_ != kNoHandle) {
        ::CloseHandle(handleOf(handle_));
    }
}

std::expected<std::size_t, std::string> RegularFile::read(std::span<char> buffer) {
    const auto wanted =
        static_cast<DWORD>(std::min<std::size_t>(buffer.size(), std::numeric_limits<DWORD>::max()));
    DWORD count = 0;
    if (!::ReadFile(handleOf(handle_), buffer.data(), wanted, &count, nullptr)) {
        // A part of the file locked by another program is one reason.
        return std::unexpected(windowsErrorText(::GetLastError()));
    }
    return std::size_t{count};
}

}  // namespace ombrel
