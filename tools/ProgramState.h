#pragma once
// What both scenario drivers do to, and read from, the program itself rather than through a
// window: the start, and the values no control shows.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ui/OmbrelProgram.h"

namespace ombrel {

// Runs the program's start on its data file; the message the user would see when it cannot
// start, out of memory included.
std::optional<std::string> startProgram(OmbrelProgram& program,
                                        const std::filesystem::path& dataFile);

// CurGame, CurYear or the number of beeps so far; nothing for any other name.
std::optional<std::string> unshownValue(const OmbrelProgram& program, int beeps,
                                        std::string_view name);

}  // namespace ombrel
