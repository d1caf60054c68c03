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
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel {

// Row order: conquest, cultural 20K, cultural 100K, diplomatic, domination, space race.
inline constexpr int kVictoryConditions = 6;

// The constants of the estimate. Share term = P x kShareScale / M; finish factor =
// R1 x kRatioWeight / R2 + 1; finish curve = (1 - sin(F / kTurnsPerRadian - kCurveShift)) x
// kCurveScale. Final mode deducts the game's year points for every year up to kLastYear.
inline constexpr int32_t kShareScale = 10000;
inline constexpr double kRatioWeight = 0.15;
inline constexpr double kTurnsPerRadian = 180.0;
inline constexpr double kCurveShift = 1.5;
inline constexpr double kCurveScale = 5500.0;
inline constexpr int kLastYear = 2050;
// The largest projected score whose share term the calculation can form: P x kShareScale must
// fit 32 bits.
inline constexpr int32_t kLargestProjectedScore = std::numeric_limits<int32_t>::max() / kShareScale;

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

    friend bool operator==(const CalculationInputs&, const CalculationInputs&) = default;
};

// The condition of a row as words name it: "conquest", "cultural 20K", ... "space race".
std::string_view victoryConditionName(std::size_t row);

// Where the growth rate of the projection came from.
enum class RateSource {
    Override,   // typed into txtOvrGrowth
    Trend,      // the trend of the history, worked out by this calculation
    KeptTrend,  // the trend an earlier calculation showed; box 0 is empty
    None,       // no override and no trend shown: the rate is 0
};

// How the base score was reached. In Base mode it is the typed text.
struct BaseScoreParts {
    bool finalMode = false;
    int16_t yearPoints = 0;  // Final mode: the game's points per year
    int16_t yearsLeft = 0;   // Final mode: kLastYear - CurYear
    int16_t deduction = 0;   // Final mode: yearPoints x yearsLeft
};

// How one estimate was reached, in the numbers the calculation worked with.
struct EstimateParts {
    int32_t roundedDownBase = 0;  // the base score rounded down: P before the projection
    int passes = 0;               // turns projected; none in Final mode
    double increment = 0.0;       // added to P at every pass: roundedDownBase x rate
    int32_t projected = 0;        // P at the finish turn
    int32_t maxScore = 0;         // M
    double share = 0.0;           // P x kShareScale / M
    int16_t overrideTurn = -1;
    int16_t finishTurn = -1;
    bool conquest = false;    // the ratio is finish turn over override turn, not the other way
    double factor = 0.0;      // R1 x kRatioWeight / R2 + 1
    double curve = 0.0;       // (1 - sin(F / kTurnsPerRadian - kCurveShift)) x kCurveScale
    double finishTerm = 0.0;  // factor x curve
    double estimate = 0.0;    // share + finishTerm, before it is rounded for its label
};

struct CalculationResults {
    std::string baseScore;                                  // caption for lblBaseScore
    std::string growth;                                     // caption for lblGrowth
    std::array<std::string, kVictoryConditions> estimates;  // lblConquestScore ... lblSpaceScore

    // How they were reached; nothing of the window shows these unless asked.
    BaseScoreParts base;
    double rate = 0.0;
    RateSource rateSource = RateSource::None;
    std::array<EstimateParts, kVictoryConditions> parts;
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
