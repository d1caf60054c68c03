#pragma once
// Random sessions at the window, written as scenario scripts: picks in every list, dates typed
// into the edit fields, characters typed and texts pasted into the boxes, the options, many
// presses of "Calculate" (refused ones too) and dumps, now and then "Cancel". The same seed
// gives the same sessions.

#include <string>
#include <vector>

namespace ombrel::testing {

// `count` sessions for a data file of `games` games, each ending with a dump.
std::vector<std::string> randomSessions(unsigned seed, int count, int games);

}  // namespace ombrel::testing
