#pragma once
// Windows paths as texts, apart from the calls that give them, so that the rule for their form
// is tested on every system: plain text in, text out, no system call.

#include <cstddef>
#include <string>
#include <string_view>

namespace ombrel {

// Windows' MAX_PATH, the terminating null included: a longer path opens only in the "\\?\" form.
inline constexpr std::size_t kWindowsMaxPath = 260;

// An absolute path as the system gives it (backslashes, no "." or ".." parts), in either form:
// in the usual drive-letter or "\\server\share" one, which people read, when that is shorter
// than MAX_PATH; otherwise in the "\\?\" or "\\?\UNC\" one, without which Windows refuses to open
// it or a file beside it. A path of another kind ("\\.\", "\\?\Volume{...}") is kept as given.
std::wstring openableWindowsPath(std::wstring_view path);

}  // namespace ombrel
