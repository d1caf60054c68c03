#pragma once
// One victory condition's estimate: the arithmetic that Calculate and the finish plan share, so
// that a planned estimate can never differ from the one its label would show.
//
// ScoreProjection grows the base score turn by turn, rounding at every pass, and can go on from
// where it stopped: Calculate takes it to one finish turn, the plan walks it over every finish
// turn in one go. estimateAtFinish forms the share term, the finish factor and curve at a finish
// turn from the score projected to it. Neither knows the window or says anything in words: the
// caller decides what a problem means (a refusal for Calculate, a turn without a value for the
// plan).

#include <cstdint>
#include <expected>

#include "estimate/VictoryEstimate.h"

namespace ombrel {

struct ProjectionStart {
    int32_t roundedDownBase = 0;  // P before the first pass
    double rate = 0.0;            // the growth rate per turn
    bool project = true;          // Base mode; Final mode projects nothing
    int16_t currentTurn = -1;     // the passes begin at the turn after it
};

class ScoreProjection {
  public:
    explicit ScoreProjection(const ProjectionStart& start);

    // Runs one pass for each turn after the last one reached, up to `finishTurn`:
    // P = (base rounded down) x rate + P, rounded to 32 bits with halves to even. The rate applies
    // to the base score, not to the running projection. False once a pass leaves 32 bits; the
    // projection then stays failed.
    bool advanceTo(int finishTurn);

    int32_t projected() const { return projected_; }
    int passes() const { return passes_; }
    double increment() const { return increment_; }
    bool failed() const { return failed_; }
    const ProjectionStart& start() const { return start_; }

  private:
    ProjectionStart start_;
    double increment_ = 0.0;
    int32_t projected_ = 0;
    int passes_ = 0;
    int lastTurn_ = 0;  // the last turn a pass ran for, or the current turn before any
    bool failed_ = false;
};

enum class EstimateProblem {
    ShareBeyond32Bits,  // the projected score times the share scale does not fit 32 bits
    ZeroDenominator,    // the ratio's denominator is turn 0
};

// The estimate of a condition that finishes at `finishTurn`, from the score projected to it and
// the maximum score (not 0). `conquest` turns the ratio round: finish over override turn.
std::expected<EstimateParts, EstimateProblem> estimateAtFinish(const ScoreProjection& projection,
                                                               int32_t maxScore, bool conquest,
                                                               int16_t overrideTurn,
                                                               int16_t finishTurn);

// The estimate as its result label shows it: the nearest whole number, halves to even.
int64_t shownEstimate(double estimate);

}  // namespace ombrel
