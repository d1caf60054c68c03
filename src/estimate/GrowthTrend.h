#pragma once
// The growth trend of the score history: the mean relative change of the score from one history
// box to the next, as the "0.0000" caption that lblGrowth shows.
//
// Pure: it takes the twenty box texts and returns the caption or the first box at fault. It
// does not read or write any control and keeps nothing between calls; keeping the old caption
// when box 0 is empty is up to the caller.

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ombrel {

inline constexpr int kHistoryBoxes = 20;

enum class TrendProblem {
    NotANumber,       // a filled box whose text is no number
    ScoreOutOfRange,  // a score beyond 16 bits
    StepOutOfRange,   // a score whose difference from the one before is beyond 16 bits
    ZeroDivisor,      // a score of 0 followed by a filled box
    NoStep,           // box 0 filled and box 1 empty: no step to average
};

struct TrendFault {
    int box;  // index 0..19 of the history box at fault
    TrendProblem problem;

    friend bool operator==(const TrendFault&, const TrendFault&) = default;
};

// The caption from the boxes' texts, or nullopt when box 0 is empty (the caption stays as it
// was). The scan ends at the first empty box; boxes after it are never read. Faults name the
// lowest box at fault. With box 0 alone the fault names box 1, the box the missing second score
// belongs in.
std::expected<std::optional<std::string>, TrendFault> growthTrendCaption(
    std::span<const std::string, kHistoryBoxes> boxes);

// The boxes the trend never reads: the filled ones after the first empty box.
struct UnreadHistory {
    int firstEmpty = kHistoryBoxes;  // kHistoryBoxes when every box is filled
    std::vector<int> filledAfter;    // in index order
};
UnreadHistory unreadHistoryBoxes(std::span<const std::string, kHistoryBoxes> boxes);

}  // namespace ombrel
