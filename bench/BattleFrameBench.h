#pragma once

// A battle page off-screen at 1280 x 720 over the baked pack, as the frame
// benchmarks of the battle boards run it: the battle environment with no
// enhancement props and a 60 s bar, a manual clock, the software renderer and
// the atlases the page draws from. Every frame taps the hint's pair twice a
// second. What it sets up it puts back when it goes.

#include "app/ScriptProbe.h"
#include "battle/BattleEnvironment.h"
#include "battle/BattleMode.h"
#include "battle/GameModes.h"
#include "battle/screen/BattleBoardBase.h"
#include "battle/screen/BattleLayer.h"
#include "battle/screen/BattleScene.h"
#include "device/ResolutionUtils.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class BattleFrameBench final {
public:
    /// Loads the atlases named (from "res-default/"); without the baked pack
    /// beside the benchmark `state` is skipped with an error and nothing is set up.
    BattleFrameBench(benchmark::State& state, std::initializer_list<const char*> atlases)
    {
        const std::filesystem::path assets =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
        if (!std::filesystem::exists(assets)) {
            state.SkipWithError("no baked assets beside the benchmark");
            return;
        }
        m_ready = true;
        BattleEnvironment& env = BattleEnvironment::shared();
        env.getEnhanceProps = [] { return std::vector<int>{}; };
        env.resetEnhanceProps = [] {};
        env.getBarTotalTime = [] { return 60.0f; };
        env.getSkillLevel = [](int) { return 1; };
        SDL_Init(0);
        m_renderer = eng::sdl::SdlRenderer::createSoftware(1280, 720);
        m_renderer->setDesignSize(eng::Size(1280, 720));
        m_platform = std::make_unique<eng::sdl::SdlPlatform>(*m_renderer, false);
        m_savedRoots = eng::FileUtils::shared().searchPaths();
        eng::FileUtils::shared().setSearchPaths({assets.string()});
        ResolutionUtils::updateDevice(ResolutionUtils::Screen16x9);
        eng::Director& director = eng::Director::shared();
        director.reset();
        director.setDesignResolution(1280, 720);
        director.setRenderer(m_renderer.get());
        eng::SceneDrawer::install();
        for (const char* atlas : atlases)
            eng::SpriteFrameCache::shared().addSpriteFramesWithFile(std::string("res-default/") + atlas + ".plist");
    }

    ~BattleFrameBench()
    {
        if (!m_ready)
            return;
        eng::Director& director = eng::Director::shared();
        director.reset();
        director.setRenderer(nullptr);
        eng::SpriteFrameCache::shared().removeAll();
        eng::TextureCache::shared().removeAllTextures();
        eng::AutoreleasePool::shared().clear();
        m_platform.reset();
        m_renderer.reset();
        SDL_Quit();
        ResolutionUtils::reset();
        eng::FileUtils::shared().setSearchPaths(m_savedRoots);
        BattleEnvironment::shared().reset();
    }

    BattleFrameBench(const BattleFrameBench&) = delete;
    BattleFrameBench& operator=(const BattleFrameBench&) = delete;

    bool ready() const { return m_ready; }

    /// Runs the battle page of the pair, the deal seeded as every run's.
    void runBattle(GameModes mode, GameSubModes subMode)
    {
        srand48(3);
        BattleScene* scene = BattleScene::create();
        BattleLayer* layer = BattleLayer::create();
        layer->switchGameMode(mode, subMode);
        scene->addChild(layer);
        eng::Director::shared().runWithScene(scene);
        m_board = layer->getBoard();
    }

    /// Ten undrawn seconds past the start and into a busy board, then one
    /// drawn frame per iteration. `keepGoing` runs before every frame so that
    /// the clock never runs out while the benchmark lasts.
    void measure(benchmark::State& state, const std::function<void(BattleBoardBase&)>& keepGoing)
    {
        eng::Director& director = eng::Director::shared();
        director.setRenderer(nullptr);
        for (int i = 0; i < 600; ++i)
            step(keepGoing);
        director.setRenderer(m_renderer.get());
        for (auto _ : state) {
            m_renderer->beginFrame();
            step(keepGoing);
            m_renderer->endFrame();
        }
        state.counters["draw_calls"] = m_renderer->getDrawCallsLastFrame();
        state.counters["alive_blocks"] = m_board->getBattleMode()->getAliveBlocksCount();
    }

private:
    void step(const std::function<void(BattleBoardBase&)>& keepGoing)
    {
        eng::Director& director = eng::Director::shared();
        m_clock.advanceSeconds(1.0 / 60);
        if (++m_frame % 30 == 0) {
            eng::Vec2 a, b;
            if (ScriptProbe::hintPair(a, b)) {
                eng::TouchDispatcher& touches = director.getTouchDispatcher();
                touches.queueTouch(eng::TouchDispatcher::Phase::Began, a);
                touches.queueTouch(eng::TouchDispatcher::Phase::Ended, a);
                touches.queueTouch(eng::TouchDispatcher::Phase::Began, b);
                touches.queueTouch(eng::TouchDispatcher::Phase::Ended, b);
            }
        }
        keepGoing(*m_board);
        director.mainLoop(1.0f / 60);
    }

    bool m_ready = false;
    eng::ManualClock m_clock;
    eng::ScopedClock m_scopedClock{m_clock};
    std::unique_ptr<eng::sdl::SdlRenderer> m_renderer;
    std::unique_ptr<eng::sdl::SdlPlatform> m_platform;
    std::vector<std::string> m_savedRoots;
    BattleBoardBase* m_board = nullptr; ///< a child of the running scene
    int m_frame = 0;
};
