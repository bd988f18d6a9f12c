// Start-up to the title menu, headless, as the host runs it: the application
// launched on a 1280 x 720 off-screen surface over the baked assets with a
// fresh player, then frames of 1/60 s, each drawn, until the menu's buttons
// are there and one frame of the title has been drawn. The counters split the
// time: the launch itself, the frames of the loading picture, the frame that
// loads the player's data and resources, and the frames of the title. The
// benchmark's CPU time is the main thread's; processCpu_ms adds the workers
// that decode pictures and open the database meanwhile.

#include "app/AppDelegate.h"
#include "app/LoadingLayer.h"
#include "app/SceneMgr.h"
#include "data/ConfigValues.h"
#include "data/ResMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "support/GameReset.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double processCpuSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void forgetGame() {
    forgetWholeGame();
    // Every start decodes its pictures again, as a new process does.
    eng::TextureCache::shared().removeAllTextures();
}

void BM_StartUpToTitleMenu(benchmark::State& state) {
    const std::filesystem::path assets =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
    if (!std::filesystem::exists(assets)) {
        state.SkipWithError("no baked assets beside the benchmark");
        return;
    }
    SDL_Init(SDL_INIT_VIDEO);
    eng::ManualClock clock(int64_t{1767225600} * 1000000);
    eng::ScopedClock scopedClock{clock};
    double launch = 0, loadingFrames = 0, loadFrame = 0, titleFrames = 0, processCpu = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string dir = (std::filesystem::temp_directory_path() / "pairlink-bench-XXXXXX").string();
        if (!::mkdtemp(dir.data())) {
            state.SkipWithError("no temporary folder");
            return;
        }
        forgetGame();
        auto renderer = eng::sdl::SdlRenderer::createSoftware(1280, 720);
        auto platform = std::make_unique<eng::sdl::SdlPlatform>(*renderer, false);
        eng::FileUtils::shared().setSearchPaths({assets.string()});
        eng::FileUtils::shared().setWritablePath(dir);
        ConfigValues::shared().load();
        eng::Director& director = eng::Director::shared();
        director.setFrameSizeInPixels(renderer->getPixelSize());
        director.setRenderer(renderer.get());
        eng::SceneDrawer::install();
        state.ResumeTiming();

        const double cpuStart = processCpuSeconds();
        Clock::time_point t = Clock::now();
        AppDelegate app;
        app.didFinishLaunching();
        launch += secondsSince(t);
        renderer->setDesignSize(director.getWinSize());
        bool titleDrawn = false;
        for (int i = 0; i < 600 && !titleDrawn; ++i) {
            const bool loaded = ResMgr::shared().isResourceLoaded();
            LoadingLayer* page = SceneMgr::shared().getLoadingPage();
            const bool menu = page && page->getStartBtn();
            t = Clock::now();
            clock.advanceSeconds(1.0 / 60);
            renderer->beginFrame();
            director.mainLoop(1.0f / 60);
            renderer->endFrame(nullptr);
            const double spent = secondsSince(t);
            if (menu) {
                titleFrames += spent;
                titleDrawn = true;
            } else if (!loaded && ResMgr::shared().isResourceLoaded()) {
                loadFrame += spent;
            } else if (!loaded) {
                loadingFrames += spent;
            } else {
                titleFrames += spent;
            }
            ++frames;
        }

        processCpu += processCpuSeconds() - cpuStart;
        state.PauseTiming();
        app.didEnterBackground();
        forgetGame();
        platform.reset();
        renderer.reset();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["launch_ms"] = launch / n * 1000;
    state.counters["loadingFrames_ms"] = loadingFrames / n * 1000;
    state.counters["loadFrame_ms"] = loadFrame / n * 1000;
    state.counters["menuFrames_ms"] = titleFrames / n * 1000;
    state.counters["processCpu_ms"] = processCpu / n * 1000;
    state.counters["frames"] = frames / n;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BENCHMARK(BM_StartUpToTitleMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
