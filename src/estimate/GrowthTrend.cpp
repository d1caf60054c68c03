/*
 * Averages the relative steps between neighbouring history scores in a single scan that stops at
 * the first empty box or the first fault. A separate scan lists the filled boxes that this stop
 * leaves out, so the two must agree on what counts as empty.
 */
#include "estimate/GrowthTrend.h"

#include "estimate/NumberText.h"

#include <limits>

namespace ombrel {

namespace {

bool fitsInt16(int value) {
    return value >= std::numeric_limits<int16_t>::min() &&
           value <= std::numeric_limits<int16_t>::max();
}

TrendProblem problemOf(NumberError error) {
    return error == NumberError::NotANumber ? TrendProblem::NotANumber
                                            : TrendProblem::ScoreOutOfRange;
}

}  // namespace

std::expected<std::optional<std::string>, TrendFault> growthTrendCaption(
    std::span<const std::string, kHistoryBoxes> boxes) {
    int16_t stepCount = 0;
    double sum = 0.0;
    int16_t previous = 0;
    int box = 0;
    // Scores 100, 150 and 120 give steps 50 / 100 = 0.5 and -30 / 150 = -0.2, whose mean is 0.15.
    for (; box < kHistoryBoxes && !boxes[static_cast<std::size_t>(box)].empty(); ++box) {
        // A filled box makes the previous score a divisor; checked before this box is read so
        // that the fault names the lowest box at fault.
        if (box > 0 && previous == 0) {
            // The fault lies in the box before, which holds the 0. A 0 in the last filled box is
            // accepted, since nothing is divided by it.
            return std::unexpected(TrendFault{box - 1, TrendProblem::ZeroDivisor});
        }
        const auto score = parseInt16(boxes[static_cast<std::size_t>(box)]);
        if (!score) {
            return std::unexpected(TrendFault{box, problemOf(score.error())});
        }
        if (box > 0) {
            // The difference is a 16-bit value; wider arithmetic only to see that it fits.
            const int difference = *score - previous;
            // Two valid scores can still be too far apart: -20000 to 20000 is a step of 40000.
            if (!fitsInt16(difference)) {
                return std::unexpected(TrendFault{box, TrendProblem::StepOutOfRange});
            }
            ++stepCount;
            sum += static_cast<double>(static_cast<int16_t>(difference)) /
                   static_cast<double>(previous);
        }
        previous = *score;
    }
    if (box == 0) {
        return std::nullopt;
    }
    // Reached with box 0 alone filled; returning here also avoids dividing by a count of 0.
    if (stepCount == 0) {
        return std::unexpected(TrendFault{1, TrendProblem::NoStep});
    }
    return formatFourDecimals(sum / static_cast<double>(stepCount));
}

UnreadHistory unreadHistoryBoxes(std::span<const std::string, kHistoryBoxes> boxes) {
    UnreadHistory unread;
    for (int box = 0; box < kHistoryBoxes; ++box) {
        const bool empty = boxes[static_cast<std::size_t>(box)].empty();
        // The starting value kHistoryBoxes doubles as "none found yet" and exceeds every index, so
        // no box is listed before an empty one is met. With boxes 2 and 3 empty and box 4 filled,
        // firstEmpty stays 2 and box 4 is listed.
        if (empty && unread.firstEmpty == kHistoryBoxes) {
            unread.firstEmpty = box;
        } else if (!empty && unread.firstEmpty < box) {
            unread.filledAfter.push_back(box);
        }
    }
    return unread;
}

}  // namespace ombrel
