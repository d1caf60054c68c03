#pragma once
// The program's start: loads the game data into a fresh OmbrelProgram, then either shows the
// window and runs the event loop, or, when the data file cannot be used, shows no window and
// reports the error in a message box titled "Ombrel" and on standard error.
//
// It takes the data file's path rather than finding it, so that tests can run the real
// start-up on any file; main() passes the VRAL.dat beside the executable.

#include <filesystem>

class QApplication;

namespace ombrel {

inline constexpr const char* kGameDataFileName = "VRAL.dat";

// The program's exit status: that of the event loop, or 1 when the data file failed.
int runOmbrel(QApplication& app, const std::filesystem::path& gameDataFile);

// The data file in the folder of the running executable, links to it resolved.
std::filesystem::path gameDataFileBesideProgram();

}  // namespace ombrel
