#include "ui/ResultExplanation.h"

#include <gtest/gtest.h>

#include "estimate/NumberText.h"

#include <random>
#include <regex>
#include <string>
#include <utility>

namespace ombrel {
namespace {

// The results of a calculation whose first estimate has these two terms.
CalculationResults resultsWithTerms(double share, double finishTerm) {
    CalculationResults results;
    EstimateParts& parts = results.parts[0];
    parts.share = share;
    parts.finishTerm = finishTerm;
    parts.estimate = share + finishTerm;
    results.estimates[0] = formatRoundedWhole(parts.estimate);
    return results;
}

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
         "Estimate: 4533.33 + 5413.33 = 9946.66, shown as 9947"},
        {"just below a half", 1.2, 2.2996, "Estimate: 1.2000 + 2.2996 = 3.4996, shown as 3"},
        {"an exact half rounds to even", 1.25, 1.25, "Estimate: 1.25 + 1.25 = 2.50, shown as 2"},
        {"just above a half", 1.25, 1.2500001,
         "Estimate: 1.2500000 + 1.2500001 = 2.5000001, shown as 3"},
        {"a little below 0", -0.005, 0.001, "Estimate: -0.01 + 0.00 = -0.01, shown as 0"},
        {"terms whose rounded parts would not add up", 1.004, 1.004,
         "Estimate: 1.00 + 1.00 = 2.00, shown as 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = estimateExplanation(
            CalculationInputs{}, resultsWithTerms(c.share, c.finishTerm), 0, {});
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.line);
    }
}

// A written decimal as a whole count of its last place, and its number of decimals.
std::pair<long long, std::size_t> lastPlaces(std::string text) {
    const std::size_t point = text.find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
    if (point != std::string::npos) {
        text.erase(point, 1);
    }
    return {std::stoll(text), decimals};
}

// Whatever the terms, the line adds up as written, and its sum rounds, as the label rounds the
// estimate, to the estimate shown.
TEST(ResultExplanationTest, TheWrittenTermsAddUpToTheWrittenSum) {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> wide(-2.2e9, 2.2e9);
    std::uniform_real_distribution<double> finish(0.0, 25000.0);
    std::uniform_int_distribution<int> whole(-50000, 50000);
    std::uniform_real_distribution<double> nearHalf(-1e-6, 1e-6);
    const std::regex sumLine(R"(Estimate: (\S+) \+ (\S+) = (\S+), shown as (\S+))");
    for (int i = 0; i < 20000; ++i) {
        double share = 0.0;
        double finishTerm = finish(random);
        switch (i % 3) {
            case 0:
                share = wide(random);
                break;
            case 1:  // an estimate within a millionth of a half
                share = whole(random) + 0.5 + nearHalf(random) - finishTerm;
                break;
            default:  // terms near 0, either side
                share = nearHalf(random) * 1e4;
                finishTerm = nearHalf(random) * 1e4;
                break;
        }
        SCOPED_TRACE(std::to_string(share) + " + " + std::to_string(finishTerm));
        const CalculationResults results = resultsWithTerms(share, finishTerm);
        const std::string line = estimateExplanation({}, results, 0, {}).back();
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(line, parts, sumLine)) << line;
        const auto [a, aDecimals] = lastPlaces(parts[1]);
        const auto [b, bDecimals] = lastPlaces(parts[2]);
        const auto [sum, sumDecimals] = lastPlaces(parts[3]);
        EXPECT_EQ(aDecimals, sumDecimals) << line;
        EXPECT_EQ(bDecimals, sumDecimals) << line;
        EXPECT_EQ(a + b, sum) << line;
        EXPECT_EQ(formatRoundedWhole(parseDecimal(parts[3].str()).value()), parts[4].str()) << line;
        EXPECT_EQ(parts[4].str(), results.estimates[0]) << line;
    }
}

}  // namespace
}  // namespace ombrel
