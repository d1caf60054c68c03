#pragma once
// Paths and command-line arguments as the program's texts. The program works in UTF-8; on
// POSIX a path and an argument are the system's bytes as they are (a name that is not UTF-8
// stays exactly what it is), on Windows they are UTF-16 and are converted.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel {

// The path for a message: UTF-8 on Windows, the path's own bytes on POSIX.
std::string pathText(const std::filesystem::path& path);

// The path that a command-line argument names (an argument of commandLineArguments()).
std::filesystem::path pathFromArgument(std::string_view argument);

// The program's arguments after its name: on Windows from the system's UTF-16 command line,
// so that names outside the system's code page arrive whole; on POSIX argv as given.
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace ombrel
