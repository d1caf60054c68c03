#pragma once
// The words in which the program states a limit, the same in a refusal and in a tooltip: the
// value that must stay within it, the limit on the side the value crossed, why the limit is
// there, and what to change. The limits themselves come from where they are checked (the
// estimate's constants, the widths of its whole numbers); only the words are kept here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel {

// The share term's limit in a few words, as the finish plan names the finish dates beyond it:
// the score grown to them, or 10000 times that, passes the 32 bits Calculate works in.
inline constexpr std::string_view kShareLimitName = "the 32-bit limit";

// "SUBJECT must be at most LIMIT, because WHY: CHANGE" ("at least" for a value below the
// range); without ": CHANGE" when `change` is empty.
std::string limitText(std::string_view subject, bool above, int64_t limit, std::string_view why,
                      std::string_view change = {});

// Why the limits are there, for a value above the range or (`above` false) below it: the score
// and the score grown to a finish date (the share term), a history score, a change from one
// history score to the next, Final mode's deduction, and the maximum score.
std::string shareLimitWhy(bool above);
std::string historyLimitWhy(bool above);
std::string historyStepLimitWhy(bool above);
std::string deductionLimitWhy(bool above);
std::string maxScoreLimitWhy(bool above);

// Final mode deducts `yearPoints` for each of `yearsLeft` years. When that deduction is beyond
// its limit, the words that say so and name the first current turn from which it is not.
std::optional<std::string> deductionBeyondLimit(int yearPoints, int yearsLeft);

}  // namespace ombrel
