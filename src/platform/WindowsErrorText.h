#pragma once
// Windows only: why a call failed, in words, apart from the call, so that the words for a
// failure that only Windows makes (a part of the file locked by another program, which Wine
// reads anyway) are tested wherever the tests run.

#include <cstdint>
#include <string>

namespace ombrel {

// A Windows error code: the usual failures in the words the program uses on every system ("No
// such file or directory", "the file is in use by another program"), others in the system's
// words on one line, or "Windows error N" when the system has none.
std::string windowsErrorText(std::uint32_t code);

}  // namespace ombrel
