/*
 * Checks the calendar that ties turns 0 to 540 to date texts such as "1750 BC" and to signed
 * years, negative for BC. The tables go through the conversions in both directions, so a changed
 * step length shows up as a wrong text, year or turn. Exact lookup and the reading of loosely
 * typed dates are tested apart, because the first refuses what the second accepts.
 */
#include "calendar/TurnCalendar.h"

#include <gtest/gtest.h>

#include <set>

namespace ombrel {
namespace {

class TurnCalendarTest : public ::testing::Test {
  protected:
    // GoogleTest makes a new fixture for each test, so every test gets a freshly built list.
    std::vector<std::string> dates = buildTurnDates();
};

TEST_F(TurnCalendarTest, NamedTurnsAndSegmentBoundaries) {
    struct Case {
        int turn;
        const char* text;
        int year;
    };
    // The pairs sit on both sides of a change of step: turn 25 ends the steps of 50 years (4000 -
    // 25 * 50 = 2750), and turn 26 is 40 years later, at 2710 BC.
    const Case cases[] = {
        {0, "4000 BC", -4000},  {25, "2750 BC", -2750}, {26, "2710 BC", -2710},
        {50, "1750 BC", -1750}, {51, "1725 BC", -1725}, {90, "750 BC", -750},
        {91, "730 BC", -730},   {127, "10 BC", -10},    {128, "10 AD", 10},
        {140, "250 AD", 250},   {141, "260 AD", 260},   {240, "1250 AD", 1250},
        {241, "1255 AD", 1255}, {340, "1750 AD", 1750}, {341, "1752 AD", 1752},
        {440, "1950 AD", 1950}, {441, "1951 AD", 1951}, {540, "2050 AD", 2050},
    };
    // Stops the test on a wrong size, because the loop indexes the list up to turn 540.
    ASSERT_EQ(dates.size(), 541u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dates[static_cast<std::size_t>(c.turn)], c.text);
        EXPECT_EQ(signedYearOfTurn(c.turn), c.year);
        EXPECT_EQ(signedYearOfDateText(c.text), c.year);
        EXPECT_EQ(turnOfDateText(dates, c.text), c.turn);
    }
}

TEST_F(TurnCalendarTest, EntriesAreDistinctAndYearsRiseStrictly) {
    // A set drops duplicates, so equal sizes mean that each text leads back to one turn.
    EXPECT_EQ(std::set<std::string>(dates.begin(), dates.end()).size(), dates.size());
    for (int turn = 1; turn <= kLastTurn; ++turn) {
        EXPECT_LT(signedYearOfTurn(turn - 1), signedYearOfTurn(turn)) << "turn " << turn;
    }
    // Signed years are plain numbers: no correction for the missing year 0.
    EXPECT_EQ(signedYearOfTurn(128) - signedYearOfTurn(127), 20);
}

TEST_F(TurnCalendarTest, LookupComparesTheWholeText) {
    EXPECT_EQ(turnOfDateText(dates, "1750 AD"), 340);
    EXPECT_EQ(turnOfDateText(dates, "1750 BC"), 50);
    for (const char* text : {"1751 AD", "0 AD", "2051 AD", "10 ad", "01500 AD", "1500 AD "}) {
        EXPECT_EQ(turnOfDateText(dates, text), std::nullopt) << text;
    }
}

// A date typed loosely, and the calendar's date nearest to it (of two as near, the earlier).
TEST_F(TurnCalendarTest, TheNearestDateToALooselyTypedOne) {
    struct Case {
        const char* typed;
        std::optional<int32_t> year;
        const char* nearest;
    };
    // 1851 lies one year from both 1850 and 1852, and -500 ten years from both -510 and -490, so
    // the earlier date wins. Year 2 is 12 years from 10 BC but 8 from 10 AD. Years outside the
    // calendar go to its first or last date.
    const Case cases[] = {
        {"1850", 1850, "1850 AD"},  {"1851 ad", 1851, "1850 AD"},   {"1850AD", 1850, "1850 AD"},
        {"500 bc", -500, "510 BC"}, {"-500", -500, "510 BC"},       {"B.C. 300", -300, "310 BC"},
        {"0", 0, "10 BC"},          {"99999999", 99999, "2050 AD"}, {"5000 BC", -5000, "4000 BC"},
        {"year 2", 2, "10 AD"},     {"abc", std::nullopt, nullptr}, {"", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<int32_t> year = signedYearOfLooseDate(c.typed);
        EXPECT_EQ(year, c.year);
        if (year && c.nearest != nullptr) {
            EXPECT_EQ(dates[static_cast<std::size_t>(nearestTurnOfSignedYear(*year))], c.nearest);
        }
    }
}

}  // namespace
}  // namespace ombrel
