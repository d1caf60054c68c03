#include "platform/ProgramLocation.h"

#include <windows.h>

#include <optional>
#include <string>

#include "platform/WindowsPath.h"

namespace ombrel {

static_assert(kWindowsMaxPath == MAX_PATH);

namespace {

// Long enough for the longest path Windows allows, "\\?\" form included.
constexpr DWORD kMaxPathUnits = 32768;

std::optional<std::wstring> moduleFileName() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const auto capacity = static_cast<DWORD>(name.size());
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), capacity);
        if (length == 0) {
            return std::nullopt;
        }
        if (length < capacity) {
            name.resize(length);
            return name;
        }
        if (capacity >= kMaxPathUnits) {
            return std::nullopt;
        }
        name.resize(kMaxPathUnits);
    }
}

// The file's path with every link and junction on the way resolved, in the "\\?\" form.
std::optional<std::wstring> resolvedPath(const std::wstring& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::wstring resolved(kMaxPathUnits, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(file, resolved.data(), kMaxPathUnits,
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    ::CloseHandle(file);
    if (length == 0 || length >= kMaxPathUnits) {
        return std::nullopt;
    }
    resolved.resize(length);
    return resolved;
}

}  // namespace

std::filesystem::path runningProgramFolder() {
    const auto program = moduleFileName();
    if (!program) {
        // Not a valid name on Windows, so nothing beside it is ever found.
        return L"<the program's folder is unknown>";
    }
    // The program's own path where the system cannot resolve its links (Wine cannot in a deep
    // folder); either way in a form that opens however deep the folder is.
    const std::wstring openable = openableWindowsPath(*program);
    return std::filesystem::path(openableWindowsPath(resolvedPath(openable).value_or(openable)))
        .parent_path();
}

}  // namespace ombrel
