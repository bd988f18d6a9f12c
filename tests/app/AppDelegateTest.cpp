/*
 * Launches the application delegate, then sends it to the background and back, reading the outcome
 * from process-wide singletons: the Director, the usage log and the resource manager. The fixture
 * resets the Director and clears the log before a test, because state left by an earlier one would
 * show up in the checks. Time passes in runFrames, which moves the clock and the main loop by the
 * same step.
 */
#include "app/AppDelegate.h"
#include "app/UsageReporter.h"
#include "device/ResolutionUtils.h"
#include "engine/core/Director.h"
#include "engine/render/AudioEngine.h"
#include "engine/render/TextureCipher.h"
#include "support/PlayerDataFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

class AppDelegateTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        eng::Director::shared().reset();
        UsageReporter::shared().clearCalls();
    }
    /// Frames of 1/60 s with the clock moving with them.
    void runFrames(int count) {
        // The clock moves before the loop, so code that reads it during a frame sees the time that
        // frame stands for; 30 frames make 0.5 s.
        for (int i = 0; i < count; ++i) {
            m_clock.advanceSeconds(1.0 / 60);
            eng::Director::shared().mainLoop(1.0f / 60);
        }
    }
    void TearDown() override {
        AppDelegate::setStartRequest({});
        eng::Director::shared().reset();
        PlayerDataFixture::TearDown();
    }
};

TEST_F(AppDelegateTest, StartUpClassifiesTheWindowLoadsThePlayerAndRunsTheFirstScene) {
    // The window size is set before launching, since launching classifies it: 800 / 480 is about
    // 1.67, nearer to 16:9 than to 3:2.
    eng::Director::shared().setFrameSizeInPixels({800, 480});
    AppDelegate app;
    ASSERT_TRUE(app.didFinishLaunching());

    EXPECT_EQ(eng::Director::shared().getWinSize().width, 1280);
    EXPECT_EQ(eng::Director::shared().getWinSize().height, 720);
    EXPECT_EQ(ResolutionUtils::getDeviceType(), ResolutionUtils::Screen16x9);
    EXPECT_TRUE(eng::TextureCipher::hasKey());
    ASSERT_GE(UsageReporter::shared().calls().size(), 2u);
    EXPECT_EQ(UsageReporter::shared().calls()[1], "checkUpdate");

    // The loading screen shows first and loads the player 0.3 s later.
    runFrames(1);
    EXPECT_NE(eng::Director::shared().getRunningScene(), nullptr);
    EXPECT_FALSE(ResMgr::shared().isResourceLoaded());
    runFrames(30);
    EXPECT_TRUE(ResMgr::shared().isResourceLoaded());
}

TEST_F(AppDelegateTest, GoingToTheBackgroundStoresThePlayerStopsTheLoopAndPausesTheSound) {
    eng::RecordingAudioEngine audio;
    eng::AudioEngine::install(&audio);
    AppDelegate app;
    ASSERT_TRUE(app.didFinishLaunching());
    runFrames(30);
    audio.clear();
    app.didEnterBackground();
    EXPECT_FALSE(eng::Director::shared().isAnimating());
    EXPECT_TRUE(std::filesystem::exists(dbPath()));
    EXPECT_NE(std::find(audio.calls().begin(), audio.calls().end(), "pauseAllEffects"), audio.calls().end());
    audio.clear();
    app.willEnterForeground();
    EXPECT_TRUE(eng::Director::shared().isAnimating());
    EXPECT_NE(std::find(audio.calls().begin(), audio.calls().end(), "resumeAllEffects"), audio.calls().end());
    eng::AudioEngine::install(nullptr);
    const auto& calls = UsageReporter::shared().calls();
    // Counted from the end, because launching has already logged calls of its own.
    EXPECT_EQ(calls[calls.size() - 2], "enterBackground");
    EXPECT_EQ(calls.back(), "enterForeground");
}
