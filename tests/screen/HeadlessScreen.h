#pragma once

// A running scene with no renderer and no pictures, a manual clock stepped by
// the frames, battles reading no player data and every sound effect recorded:
// the widgets' timing and arithmetic, frame by frame.

#include "battle/BattleTestSupport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace screentest {

class HeadlessScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director& director = eng::Director::shared();
        director.reset();
        director.setRenderer(nullptr);
        scene = eng::Scene::create();
        director.runWithScene(scene);
        director.mainLoop(0);
    }
    void TearDown() override
    {
        eng::Director::shared().reset();
        eng::AutoreleasePool::shared().clear();
    }

    /// Frames of `dt`, the manual clock moving with them.
    void frames(int count, float dt = 1.0f / 60)
    {
        for (int i = 0; i < count; ++i) {
            clock.advanceSeconds(dt);
            eng::Director::shared().mainLoop(dt);
        }
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    /// Headless widgets miss their pictures and fonts: keep those lines out of the output.
    eng::LogCapture log;
    eng::ManualClock clock;
    eng::ScopedClock scopedClock{clock};
    ScopedBattleEnvironment environment;
    RecordingEffectPlayer effects;
    eng::Scene* scene = nullptr;
};

} // namespace screentest
