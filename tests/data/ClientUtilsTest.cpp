/*
 * Pins down the date helpers of ClientUtils against a hand-set clock, along with the microsecond
 * difference and the special-character filter. The fixture holds the clock for the length of a
 * test, so "now" and the local offset are what the test sets, not what the machine says. The date
 * rules are checked by setting "now" and then asking about a stored GMT text.
 */
#include "data/ClientUtils.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

namespace {

class ClientUtilsTest : public ::testing::Test {
protected:
    // Goes through dateTimeToSec, so tests that set the time this way also rest on that parser,
    // which the round-trip test checks separately.
    void setNow(const char* gmt) { m_clock.setNowSeconds(ClientUtils::dateTimeToSec(gmt)); }

    eng::ManualClock m_clock;
    // Must stay declared after m_clock: members are destroyed in reverse order, so this object,
    // which refers to the clock, goes first.
    eng::ScopedClock m_scoped{m_clock};
};

TEST_F(ClientUtilsTest, EpochRoundTripsWhateverTheLocalZone) {
    m_clock.setLocalOffsetSeconds(8 * 3600);
    EXPECT_EQ(ClientUtils::dateTimeToSec("1970-01-01 00:00:00"), 0);
    std::string text;
    ClientUtils::secToGMTDateTime(text, 0);
    EXPECT_EQ(text, "1970-01-01 00:00:00");
    // Empty text gives 0, the same number as the epoch itself, so a caller can't tell the two
    // apart by the result.
    EXPECT_EQ(ClientUtils::dateTimeToSec(""), 0);
    // 951782400 is the leap day 2000-02-29, 2147483647 the largest signed 32-bit value, and
    // 4102444799 the last second of 2099, which needs 64 bits.
    for (int64_t sec : {int64_t{951782400}, int64_t{1404550987}, int64_t{2147483647}, int64_t{4102444799}}) {
        ClientUtils::secToGMTDateTime(text, sec);
        EXPECT_EQ(ClientUtils::dateTimeToSec(text), sec) << text;
    }
    ClientUtils::secToGMTDateTime(text, 1404550987);
    EXPECT_EQ(text, "2014-07-05 09:03:07");
}

TEST_F(ClientUtilsTest, CurrentTimesInGmtAndLocal) {
    setNow("2014-07-05 16:30:00");
    m_clock.setLocalOffsetSeconds(8 * 3600);
    std::string gmt, local;
    ClientUtils::getCurrGMTDateTime(gmt);
    ClientUtils::getCurrLocalDateTime(local);
    EXPECT_EQ(gmt, "2014-07-05 16:30:00");
    EXPECT_EQ(local, "2014-07-06 00:30:00");
    // The local wall clock already shows the 6th, but rules compare GMT dates.
    EXPECT_TRUE(ClientUtils::currentSameDay("2014-07-05 01:00:00"));
    // 00:20 on the 6th is the same local day as now, yet it differs from the GMT date, the 5th.
    EXPECT_FALSE(ClientUtils::currentSameDay("2014-07-06 00:20:00"));
    // The difference is now minus the given time: one minute ago gives 60, five seconds ahead
    // gives -5.
    EXPECT_EQ(ClientUtils::timeDiffToSec("2014-07-05 16:29:00"), 60);
    EXPECT_EQ(ClientUtils::timeDiffToSec(ClientUtils::getSinceSec() + 5), -5);
}

// One row: the clock, a stored date and the three expected answers. Calendar fields count, not
// elapsed time: from 2014-01-31 10:00 to 2014-02-01 03:00 is 17 hours, yet both a day and a month
// have passed.
struct DayCase {
    const char* now;
    const char* stored;
    bool passedOneDay;
    bool atLeastOneDay;
    bool atLeastOneMonth;
};

TEST_F(ClientUtilsTest, DayAndMonthTests) {
    const DayCase cases[] = {
        {"2014-07-05 10:00:00", "2014-07-04 23:59:59", true, true, false},
        {"2014-07-05 10:00:00", "2014-07-03 00:00:00", false, true, false},
        {"2014-07-05 10:00:00", "2014-07-05 00:00:00", false, false, false},
        {"2014-07-05 10:00:00", "2014-07-05 23:59:59", false, false, false},
        {"2014-02-01 03:00:00", "2014-01-31 10:00:00", true, true, true},
        {"2014-03-01 00:00:00", "2014-02-28 12:00:00", true, true, true},
        {"2015-01-01 00:00:00", "2014-12-31 23:00:00", true, true, true},
        // A stored date later than today: compared field by field.
        {"2014-12-01 00:00:00", "2015-01-05 00:00:00", false, true, true},
        {"2014-01-01 00:00:00", "2015-01-05 00:00:00", false, false, false},
    };
    for (const DayCase& c : cases) {
        setNow(c.now);
        EXPECT_EQ(ClientUtils::passedOneDay(c.stored), c.passedOneDay) << c.now << " / " << c.stored;
        EXPECT_EQ(ClientUtils::passedAtLeastOneDay(c.stored), c.atLeastOneDay) << c.now << " / " << c.stored;
        EXPECT_EQ(ClientUtils::passedAtLeastOneMonth(c.stored), c.atLeastOneMonth) << c.now << " / " << c.stored;
    }
}

TEST_F(ClientUtilsTest, WeekTestFiresOnGmtFridayOnly) {
    setNow("2014-07-03 12:00:00"); // Thursday
    EXPECT_EQ(ClientUtils::getCurrGMTWeekDay(), 4);
    EXPECT_FALSE(ClientUtils::passedToSat("2014-06-26 12:00:00"));
    setNow("2014-07-04 00:00:01"); // Friday
    EXPECT_EQ(ClientUtils::getCurrGMTWeekDay(), 5);
    // The same old date gives false on Thursday and Saturday. On Friday itself a date stored that
    // day gives false too, so the test doesn't fire again.
    EXPECT_TRUE(ClientUtils::passedToSat("2014-06-26 12:00:00"));
    EXPECT_FALSE(ClientUtils::passedToSat("2014-07-04 00:00:00"));
    setNow("2014-07-05 00:00:00"); // Saturday
    EXPECT_EQ(ClientUtils::getCurrGMTWeekDay(), 6);
    EXPECT_FALSE(ClientUtils::passedToSat("2014-06-26 12:00:00"));
    setNow("1970-01-01 00:00:00");
    EXPECT_EQ(ClientUtils::getCurrGMTWeekDay(), 4);
}

TEST_F(ClientUtilsTest, MicrosecondTimes) {
    m_clock.setNowMicros(10'000'250);
    ClientUtils::TimeVal a;
    ClientUtils::getLocalTime(a);
    EXPECT_EQ(a.sec, 10);
    EXPECT_EQ(a.usec, 250);
    ClientUtils::TimeVal b{8, 999'999};
    // 10.000250 s minus 8.999999 s is 1.000251 s. The microsecond parts alone give a negative
    // number, so the seconds must be carried in.
    EXPECT_DOUBLE_EQ(ClientUtils::difftimeval(a, b), 1'000'251.0);
}

TEST_F(ClientUtilsTest, SpecialCharacters) {
    EXPECT_FALSE(ClientUtils::hasSpecialChar("abcXYZ019@%-_+=."));
    EXPECT_TRUE(ClientUtils::hasSpecialChar("two words"));
    const std::string special = "`~!#$^&*(){}[]\\|;:'\",<>/? ";
    // Guards the literal itself: a wrongly escaped backslash or quote would change the count and
    // quietly drop a character from the loop.
    EXPECT_EQ(special.size(), 26u);
    for (char c : special) EXPECT_TRUE(ClientUtils::isSpecialChar(c)) << c;
    // A strchr-style lookup would match the string's terminator and call this character special.
    EXPECT_FALSE(ClientUtils::isSpecialChar('\0'));
}

} // namespace
