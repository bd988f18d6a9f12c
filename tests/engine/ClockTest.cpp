/*
 * Checks that a hand-moved clock replaces the shared one only while its guard lives, and that
 * captured log lines stay whole.
 */
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(ClockTest, ManualClockIsInstalledAndRestored) {
    eng::ManualClock manual(5'000'000);
    {
        eng::ScopedClock guard(manual);
        EXPECT_EQ(eng::Clock::shared().nowSeconds(), 5);
        manual.advanceSeconds(1.0 / 60);
        // 1/60 s is 16,666.67 microseconds, rounded up to 16,667.
        EXPECT_EQ(eng::Clock::shared().nowMicros(), 5'016'667);
    }
    EXPECT_NE(&eng::Clock::shared(), &manual);
}

TEST(LogTest, CaptureSeesFormattedLinesLongAndShort) {
    eng::LogCapture capture;
    eng::Log::printf("StageInfo getHardInfo error! hardIndex = %d", 7);
    // Long enough to show up a formatter that cuts lines at a small fixed buffer.
    const std::string longText(2000, 'x');
    eng::Log::printf("%s", longText.c_str());
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "StageInfo getHardInfo error! hardIndex = 7");
    EXPECT_EQ(capture.lines()[1], longText);
}
