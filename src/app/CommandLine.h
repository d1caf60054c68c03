#pragma once
// The command line as GNU programs read it. --help prints how to use the program and --version
// its name, version and licence, both on standard output, and the program then ends with
// status 0 before it does anything else. An option the program does not know, or an argument
// it takes no room for, is named in one line on standard error with how to learn the right
// use, and the program ends with status 2. None of this needs a display nor a data file.
//
// Plain standard C++: the program and the scenario runner call it first thing in main(), before
// any window toolkit is started.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace ombrel {

struct ProgramDescription {
    std::string_view name;   // the command, "ombrel"
    std::string_view usage;  // what follows "Usage: " and the name: "[--window] DATAFILE [SCRIPT]"
    std::string_view help;   // the text after the usage line, ending in a line break
};

// The exit status of a wrong command line.
inline constexpr int kUsageErrorStatus = 2;

// The version of the whole program, as the build gives it ("1.0").
std::string_view ombrelVersion();

// An option that another part of the program takes from the command line (the window
// toolkit's "-platform NAME"), with one dash or two.
struct PassedOnOption {
    std::string_view name;                          // "-platform"
    enum Value { None, Next, NextOrJoined } value;  // none, the next argument, or also "=VALUE"
};

// Looks at the arguments (without the program's own name) up to a "--" for --help or
// --version; the first one found is answered on `out`. The exit status then, or nothing when
// neither was asked for.
std::optional<int> answerHelpOrVersion(std::span<const std::string_view> arguments,
                                       const ProgramDescription& program, std::ostream& out);

// Says on `err` what is wrong with the command line ("unrecognized option '--bogus'") and how
// to learn the right use; the status to exit with.
int usageError(const ProgramDescription& program, std::string_view problem, std::ostream& err);

// For a program that takes no operand and no option of its own but --help and --version: those
// answered, then every other argument checked against `passedOn`. The status to exit with, or
// nothing when the program is to run.
std::optional<int> checkCommandLine(std::span<const std::string_view> arguments,
                                    const ProgramDescription& program,
                                    std::span<const PassedOnOption> passedOn, std::ostream& out,
                                    std::ostream& err);

}  // namespace ombrel
