// Frame costs of the off-screen renderer: the block area's batch of 650
// sprites, a full-window alpha-threshold clip (the costliest node), and the
// first playable board as the game draws it.

#include "battle/BattleEnvironment.h"
#include "battle/screen/FirstBoardScene.h"
#include "device/ResolutionUtils.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

using namespace eng;

namespace {

// Fills all four channels with 200, then overwrites each fourth byte, starting at offset 3, with
// `alpha`. The width is widened to size_t first, so the byte count is not computed in int.
Image solid(int w, int h, uint8_t alpha) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = alpha;
    return img;
}

// Owns the software renderer and the platform for one benchmark. Declare it before any RefPtr to a
// node, so that those references are dropped before the renderer goes.
struct Bench {
    Bench() {
        SDL_Init(0);
        renderer = sdl::SdlRenderer::createSoftware(1280, 720);
        renderer->setDesignSize(Size(1280, 720));
        platform = std::make_unique<sdl::SdlPlatform>(*renderer, false);
    }
    // Undoes the setup in reverse: pooled objects go while the renderer still exists, then the
    // platform, which was built on the renderer, then the renderer, and SDL last.
    ~Bench() {
        AutoreleasePool::shared().clear();
        platform.reset();
        renderer.reset();
        SDL_Quit();
    }
    std::unique_ptr<sdl::SdlRenderer> renderer;
    std::unique_ptr<sdl::SdlPlatform> platform;
};

void BM_BatchOf650Sprites(benchmark::State& state) {
    Bench b;
    Texture* t = TextureCache::shared().addImage(solid(256, 256, 255), "atlas");
    // Held by a RefPtr because the batch joins no scene; the loop visits it directly, so no
    // director update is timed.
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::createWithTexture(t, 650);
    for (int i = 0; i < 650; ++i) {
        // Cycles through four 64-pixel columns of the 256-pixel texture. The grid is 26 by 25, the
        // last sprite at (1200, 672), and steps of 48 by 28 make the 64 by 80 sprites overlap.
        Sprite* s = Sprite::createWithTexture(t, Rect(static_cast<float>(i % 4) * 64, 0, 64, 80));
        s->setPosition(static_cast<float>(i % 26) * 48, static_cast<float>(i / 26) * 28);
        batch->addChild(s);
    }
    for (auto _ : state) {
        b.renderer->beginFrame();
        batch->visit(*b.renderer, AffineTransform::IDENTITY);
        b.renderer->endFrame();
    }
    state.counters["draw_calls"] = b.renderer->getDrawCallsLastFrame();
}
BENCHMARK(BM_BatchOf650Sprites)->Unit(benchmark::kMillisecond);

void BM_AlphaThresholdClip(benchmark::State& state) {
    Bench b;
    // The stencil is three times as wide as high: 300 gives 100 and 1200 gives 400.
    const int w = static_cast<int>(state.range(0)), h = w / 3;
    RefPtr<ClippingNode> clip =
        ClippingNode::create(Sprite::createWithTexture(TextureCache::shared().addImage(solid(w, h, 255), "button")));
    // The stencil picture is opaque throughout, so its alpha lies above the threshold everywhere.
    clip->setAlphaThreshold(0.05f);
    clip->getStencil()->setPosition(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
    // The clipped content is a half-transparent strip only 60 wide, a fifth of the smaller stencil
    // and a twentieth of the larger.
    clip->addChild(LayerColor::create(Color4B(255, 255, 255, 128), 60, static_cast<float>(h)));
    for (auto _ : state) {
        b.renderer->beginFrame();
        clip->visit(*b.renderer, AffineTransform::IDENTITY);
        b.renderer->endFrame();
    }
}
BENCHMARK(BM_AlphaThresholdClip)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);

// The first playable board, drawn as the game draws it every frame. The baked
// assets sit beside the benchmark's directory in the build tree.
void BM_FirstBoardFrame(benchmark::State& state) {
    const std::filesystem::path assets =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
    // Tested before any shared state is touched, so this early return has nothing to restore.
    if (!std::filesystem::exists(assets)) {
        state.SkipWithError("no baked assets beside the benchmark");
        return;
    }
    ManualClock clock;
    ScopedClock scopedClock{clock};
    BattleEnvironment& env = BattleEnvironment::shared();
    env.getEnhanceProps = [] { return std::vector<int>{}; };
    env.resetEnhanceProps = [] {};
    env.getBarTotalTime = [] { return 60.0f; };
    env.getSkillLevel = [](int) { return 1; };
    Bench b;
    // A copy of the paths, put back at the end once the pack's root is no longer needed.
    const std::vector<std::string> savedRoots = FileUtils::shared().searchPaths();
    FileUtils::shared().setSearchPaths({assets.string()});
    ResolutionUtils::updateDevice(ResolutionUtils::Screen16x9);
    Director& director = Director::shared();
    director.reset();
    director.setDesignResolution(1280, 720);
    director.setRenderer(b.renderer.get());
    SceneDrawer::install();
    // Must precede the scene's creation, so that whatever it draws from the drand48 family repeats
    // from run to run.
    srand48(3);
    director.runWithScene(FirstBoardScene::create());
    // Past the deal and its animations, to the board a player looks at.
    director.setRenderer(nullptr);
    // 120 steps of 1/60 s make two seconds of play.
    for (int i = 0; i < 120; ++i) {
        clock.advanceSeconds(1.0 / 60);
        director.mainLoop(1.0f / 60);
    }
    director.setRenderer(b.renderer.get());
    for (auto _ : state) {
        // The manual clock moves only when told to, so it is advanced by the same 1/60 s that
        // mainLoop receives.
        clock.advanceSeconds(1.0 / 60);
        b.renderer->beginFrame();
        director.mainLoop(1.0f / 60);
        b.renderer->endFrame();
    }
    state.counters["draw_calls"] = b.renderer->getDrawCallsLastFrame();
    // Shared state is emptied while `b` still holds the renderer: the scene goes first, then the
    // frames and textures it used, then pooled objects. `b` itself is destroyed only when the
    // function returns.
    director.reset();
    director.setRenderer(nullptr);
    SpriteFrameCache::shared().removeAll();
    TextureCache::shared().removeAllTextures();
    AutoreleasePool::shared().clear();
    ResolutionUtils::reset();
    FileUtils::shared().setSearchPaths(savedRoots);
    env.reset();
}
BENCHMARK(BM_FirstBoardFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
