#pragma once
// Where the running program lies: the folder of its executable, links to it resolved, so that
// a command on the PATH that links to the program still finds the files beside the program.

#include <filesystem>

namespace ombrel {

// The folder. When the system cannot tell, a path that names what was asked and holds no
// file, so that whatever is looked for beside it is not found and the message says where the
// program looked: "/proc/self/exe" on Linux.
std::filesystem::path runningProgramFolder();

}  // namespace ombrel
