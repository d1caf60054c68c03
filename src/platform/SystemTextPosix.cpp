/*
 * Hands paths and arguments over as raw bytes with no conversion; with argc of 0 or 1 the argument
 * list is empty.
 */
#include "platform/SystemText.h"

namespace ombrel {

std::string pathText(const std::filesystem::path& path) {
    return path.native();
}

std::filesystem::path pathFromArgument(std::string_view argument) {
    return std::filesystem::path(std::string(argument));
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

}  // namespace ombrel
