#include "ProgramState.h"

#include <new>

#include "ScenarioDriver.h"
#include "gamedata/GameDataReader.h"
#include "platform/SystemText.h"

namespace ombrel {

std::optional<std::string> startProgram(OmbrelProgram& program,
                                        const std::filesystem::path& dataFile) {
    try {
        if (auto loaded = program.formLoad(); !loaded) {
            return loaded.error().message;
        }
    } catch (const std::bad_alloc&) {
        // What the load had built is freed by now, so the message finds memory of its own.
        return tooLargeToLoad(pathText(dataFile)).message;
    }
    return std::nullopt;
}

std::string noteValue(std::string_view control, std::string_view text) {
    // The lines keep their breaks, which the runner prints escaped: a line that quotes " | "
    // cannot pass for two.
    return std::string(control) + ": " + std::string(text);
}

std::optional<std::string> unshownValue(const OmbrelProgram& program, int beeps,
                                        std::string_view name) {
    if (name == "CurGame") {
        return std::to_string(program.code.CurGame);
    }
    if (name == "CurYear") {
        return std::to_string(program.code.CurYear);
    }
    if (name == "beeps") {
        return std::to_string(beeps);
    }
    return std::nullopt;
}

}  // namespace ombrel
