#include "ui/ResultExplanation.h"

#include <gtest/gtest.h>

#include "estimate/NumberText.h"

namespace ombrel {
namespace {

// The estimate's sum is written with as many decimals as it takes to see how the label rounds
// it, and its two terms with as many.
TEST(ResultExplanationTest, TheSumShowsTheDecimalsThatDecideItsRounding) {
    struct Case {
        const char* name;
        double share;
        double finishTerm;
        const char* line;
    };
    const Case cases[] = {
        {"two decimals decide", 4533.333333, 5413.333333,
         "Estimate: 4533.33 + 5413.33 = 9946.67, shown as 9947"},
        {"just below a half", 1.2, 2.2996, "Estimate: 1.2000 + 2.2996 = 3.4996, shown as 3"},
        {"an exact half rounds to even", 1.25, 1.25, "Estimate: 1.25 + 1.25 = 2.50, shown as 2"},
        {"just above a half", 1.25, 1.2500001,
         "Estimate: 1.2500000 + 1.2500001 = 2.5000001, shown as 3"},
        {"a little below 0", -0.005, 0.001, "Estimate: -0.01 + 0.00 = 0.00, shown as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationResults results;
        EstimateParts& parts = results.parts[0];
        parts.share = c.share;
        parts.finishTerm = c.finishTerm;
        parts.estimate = c.share + c.finishTerm;
        results.estimates[0] = formatRoundedWhole(parts.estimate);
        const std::vector<std::string> lines =
            estimateExplanation(CalculationInputs{}, results, 0, {});
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.line);
    }
}

}  // namespace
}  // namespace ombrel
