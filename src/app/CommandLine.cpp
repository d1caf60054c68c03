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
            out << program.name << " (Ombrel) " << ombrelVersion() << '\n'
                << "Copyright 2026 The Ombrel maintainers. All rights reserved.\n";
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace ombrel
