#pragma once
// The Calculate handler's arithmetic: from the texts and indexes the window holds to the captions
// of the base score, the growth trend and the six estimated Brell scores.
//
// Pure: the caller reads the controls into CalculationInputs and writes the results back. It
// checks every input it will use before it returns any caption, so a fault means the caller
// writes nothing. It does not touch the window, beep or move the focus.

#include "estimate/GrowthTrend.h"

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>

namespace ombrel {

// Row order: conquest, cultural 20K, cultural 100K, diplomatic, domination, space race.
inline constexpr int kVictoryConditions = 6;

struct CalculationInputs {
    std::string score;                  // text of txtScore
    bool finalMode = false;             // optFinal chosen
    int16_t currentTurn = -1;           // selected index of ddTurn
    int16_t curYear = 0;                // CurYear
    std::optional<int16_t> yearPoints;  // GameYearPoints of CurGame; nullopt when no game is chosen
    std::array<std::string, kHistoryBoxes> history;  // texts of txtTurnScore(0..19)
    std::string overrideGrowth;                      // text of txtOvrGrowth
    std::string shownGrowth;                         // caption of lblGrowth before the calculation
    std::string maxScore;                            // text of txtMaxScore
    // Selected indexes of the override lists (ddConquest, dd20K, ...) and of the finish lists
    // (ddConquestFinish, dd20KFinish, ...), in row order; -1 when nothing is selected.
    std::array<int16_t, kVictoryConditions> overrideTurns{};
    std::array<int16_t, kVictoryConditions> finishTurns{};
};

struct CalculationResults {
    std::string baseScore;                                  // caption for lblBaseScore
    std::string growth;                                     // caption for lblGrowth
    std::array<std::string, kVictoryConditions> estimates;  // lblConquestScore ... lblSpaceScore
};

struct CalculationFault {
    std::string control;  // name of the control at fault, e.g. "txtMaxScore", "txtTurnScore(3)"
    std::string reason;   // what is wrong, in short plain words the window shows the user
};

// nullopt when txtScore is empty: nothing happens, not even the growth trend. Otherwise the
// captions, or the first input at fault in the order the calculation uses them:
//  - Final mode: "ddGame" when no game is chosen; "ddTurn" when the years left or the deduction
//    do not fit 16 bits; "txtScore" when the score is no number.
//  - Base mode: "txtScore" when the score is no number (its text is read back as the base score).
//  - "txtTurnScore(i)" for the history box at fault (see growthTrendCaption).
//  - "txtOvrGrowth" when it is filled and no number; "lblGrowth" when the rate would come from a
//    kept caption that is no number, which only a caller bypassing this function can cause.
//  - "txtScore" when the rounded-down base score does not fit 32 bits.
//  - "txtMaxScore" when it is empty, no number, beyond 32 bits or 0.
//  - Then per condition in row order: a projected score or the projected score times 10000 beyond
//    32 bits faults at "txtOvrGrowth" when a typed override rate was applied in at least one
//    pass, otherwise at "txtScore"; a ratio denominator of 0 faults at "ddConquest" for conquest
//    and at the condition's finish list ("dd20KFinish", ...) for the others.
std::expected<std::optional<CalculationResults>, CalculationFault> calculate(
    const CalculationInputs& in);

}  // namespace ombrel
