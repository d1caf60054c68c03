/*
 * Answers or rejects a command line before the rest of a program runs. checkCommandLine first
 * hands all the arguments to answerHelpOrVersion, and only if that answers nothing does it walk
 * them in order, stopping at the first wrong one, which usageError reports. An empty result means
 * carry on; a value is the exit status, with the text already written to the caller's stream.
 */
#include "app/CommandLine.h"

namespace ombrel {

std::string_view ombrelVersion() {
    return OMBREL_VERSION;
}

std::optional<int> answerHelpOrVersion(std::span<const std::string_view> arguments,
                                       const ProgramDescription& program, std::ostream& out) {
    for (const std::string_view argument : arguments) {
        if (argument == "--") {
            break;
        }
        if (argument == "--help") {
            out << "Usage: " << program.name << ' ' << program.usage << '\n' << program.help;
            return 0;
        }
        if (argument == "--version") {
            // The licence as LICENSE gives it.
            out << program.name << " (Ombrel) " << ombrelVersion() << '\n'
                << "Copyright (c) 2026 The Ombrel maintainers\n"
                << "License MIT: <https://opensource.org/licenses/MIT>\n"
                << "This is free software: you are free to change and redistribute it.\n"
                << "There is NO WARRANTY, to the extent permitted by law.\n";
            return 0;
        }
    }
    return std::nullopt;
}

int usageError(const ProgramDescription& program, std::string_view problem, std::ostream& err) {
    err << program.name << ": " << problem << '\n'
        << "Try '" << program.name << " --help' for more information.\n";
    return kUsageErrorStatus;
}

std::optional<int> checkCommandLine(std::span<const std::string_view> arguments,
                                    const ProgramDescription& program,
                                    std::span<const PassedOnOption> passedOn, std::ostream& out,
                                    std::ostream& err) {
    // This scan comes first, so "--bogus --help" prints the help and gives 0 instead of an error.
    if (const auto answered = answerHelpOrVersion(arguments, program, out)) {
        return answered;
    }
    const auto quoted = [](std::string_view argument) { return "'" + std::string(argument) + "'"; };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // After "--" every argument is an operand, and the program takes none.
        if (argument == "--") {
            // A "--" in last place is accepted; otherwise only the first operand after it is
            // named.
            return i + 1 < arguments.size()
                       ? std::optional(
                             usageError(program, "extra operand " + quoted(arguments[i + 1]), err))
                       : std::nullopt;
        }
        // A lone "-" is an operand, and so is an empty argument, which has no dash to start with.
        if (argument == "-" || !argument.starts_with('-')) {
            return usageError(program, "extra operand " + quoted(argument), err);
        }
        // Qt reads "--platform" as "-platform".
        const std::string_view name = argument.substr(argument.starts_with("--") ? 1 : 0);
        // For "--platform=x" the name is "-platform=x" and equals is 9, so "-platform" is
        // compared; without "=", npos makes substr keep the whole name.
        const std::size_t equals = name.find('=');
        const PassedOnOption* option = nullptr;
        for (const PassedOnOption& known : passedOn) {
            if (known.name == name.substr(0, equals)) {
                option = &known;
            }
        }
        const bool joined = equals != std::string_view::npos;
        if (option == nullptr || (joined && option->value != PassedOnOption::NextOrJoined)) {
            return usageError(program, "unrecognized option " + quoted(argument), err);
        }
        // The order of the tests matters: ++i runs only when the value is a separate argument, and
        // steps over it so that the loop does not check it as an operand.
        if (option->value != PassedOnOption::None && !joined && ++i == arguments.size()) {
            return usageError(program, "option " + quoted(argument) + " requires an argument", err);
        }
    }
    return std::nullopt;
}

}  // namespace ombrel
