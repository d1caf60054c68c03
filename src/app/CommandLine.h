#pragma once
// The two options every program answers the way GNU programs do: --help prints how to use it
// and --version its name and version, both on standard output, and the program then ends with
// status 0 before it does anything else. So neither needs a display nor a data file.
//
// Plain standard C++: the program and the scenario runner call it first thing in main(), before
// any window toolkit is started.

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace ombrel {

struct ProgramDescription {
    std::string_view name;   // the command, "ombrel"
    std::string_view usage;  // what follows "Usage: " and the name: "[--window] DATAFILE [SCRIPT]"
    std::string_view help;   // the text after the usage line, ending in a line break
};

// The version of the whole program, as the build gives it ("1.0").
std::string_view ombrelVersion();

// Looks at the arguments (without the program's own name) up to a "--" for --help or
// --version; the first one found is answered on `out`. The exit status then, or nothing when
// neither was asked for.
std::optional<int> answerHelpOrVersion(std::span<const std::string_view> arguments,
                                       const ProgramDescription& program, std::ostream& out);

}  // namespace ombrel
