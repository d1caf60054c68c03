/*
 * Computes one condition's estimate in two stages. A ScoreProjection holds the running score and
 * must first be advanced to the finish turn; estimateAtFinish then reads it without changing it
 * and adds a share term to a finish term. Failures come back as values, and shownEstimate rounds
 * the sum for display.
 */
#include "estimate/ConditionEstimate.h"

#include <cmath>
#include <limits>
#include <optional>

#include "estimate/NumberText.h"

namespace ombrel {

ScoreProjection::ScoreProjection(const ProjectionStart& start)
    : start_(start),
      increment_(start.project ? static_cast<double>(start.roundedDownBase) * start.rate : 0.0),
      projected_(start.roundedDownBase),
      lastTurn_(start.currentTurn) {}

bool ScoreProjection::advanceTo(int finishTurn) {
    // Final mode succeeds without a pass, leaving the base as the projected score.
    if (!start_.project || failed_) {
        return !failed_;
    }
    // Resumes after the last turn reached, so finish turns must be asked for in rising order; an
    // earlier one runs no pass and keeps the later score. Rounding carries over: base 10 at rate
    // 0.25 adds 2.5, giving 12.5 to 12, then 14.5 to 14, not 15.
    for (int turn = lastTurn_ + 1; turn <= finishTurn; ++turn) {
        const std::optional<int32_t> next =
            roundToInt32(increment_ + static_cast<double>(projected_));
        if (!next) {
            failed_ = true;
            return false;
        }
        projected_ = *next;
        ++passes_;
        lastTurn_ = turn;
    }
    return true;
}

std::expected<EstimateParts, EstimateProblem> estimateAtFinish(const ScoreProjection& projection,
                                                               int32_t maxScore, bool conquest,
                                                               int16_t overrideTurn,
                                                               int16_t finishTurn) {
    EstimateParts parts;
    parts.roundedDownBase = projection.start().roundedDownBase;
    parts.passes = projection.passes();
    parts.increment = projection.increment();
    parts.projected = projection.projected();
    parts.maxScore = maxScore;
    parts.overrideTurn = overrideTurn;
    parts.finishTurn = finishTurn;
    parts.conquest = conquest;

    // Multiplied in 64 bits so that the range check sees the true product before it is narrowed.
    const int64_t scaled = int64_t{parts.projected} * kShareScale;
    if (scaled < std::numeric_limits<int32_t>::min() ||
        scaled > std::numeric_limits<int32_t>::max()) {
        return std::unexpected(EstimateProblem::ShareBeyond32Bits);
    }
    const double numerator = conquest ? finishTurn : overrideTurn;
    const double denominator = conquest ? overrideTurn : finishTurn;
    // Conquest divides by the override turn, other conditions by the finish turn, so a finish at
    // turn 0 fails just for the latter.
    if (denominator == 0.0) {
        return std::unexpected(EstimateProblem::ZeroDenominator);
    }
    parts.share = static_cast<double>(static_cast<int32_t>(scaled)) / static_cast<double>(maxScore);
    parts.factor = (numerator * kRatioWeight) / denominator + 1.0;
    parts.curve =
        (1.0 - std::sin(static_cast<double>(finishTurn) / kTurnsPerRadian - kCurveShift)) *
        kCurveScale;
    parts.finishTerm = parts.factor * parts.curve;
    parts.estimate = parts.share + parts.finishTerm;
    return parts;
}

int64_t shownEstimate(double estimate) {
    // Far inside 64 bits: the share term is a 32-bit number over a whole maximum score, the
    // finish term a few thousand times a ratio of turns.
    return static_cast<int64_t>(std::nearbyint(estimate));
}

}  // namespace ombrel
