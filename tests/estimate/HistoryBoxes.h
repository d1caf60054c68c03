#pragma once
// The twenty history box texts, filled from box 0 with the given texts and empty after them.

#include <array>
#include <initializer_list>
#include <string>

#include "estimate/GrowthTrend.h"

namespace ombrel::testing {

inline std::array<std::string, kHistoryBoxes> historyBoxes(
    std::initializer_list<const char*> texts) {
    std::array<std::string, kHistoryBoxes> result;
    std::size_t i = 0;
    for (const char* text : texts) {
        result[i++] = text;
    }
    return result;
}

}  // namespace ombrel::testing
