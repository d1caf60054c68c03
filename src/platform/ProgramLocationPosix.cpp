#include "platform/ProgramLocation.h"

#include <system_error>

namespace ombrel {

std::filesystem::path runningProgramFolder() {
    // The executable as the kernel knows it, links resolved, as bytes: a folder name that is
    // not valid UTF-8 stays exactly what it is.
    const std::filesystem::path runningProgram = "/proc/self/exe";
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink(runningProgram, error);
    if (error) {
        return runningProgram;
    }
    return program.parent_path();
}

}  // namespace ombrel
