// Frame costs of the off-screen renderer: the block area's batch of 650
// sprites, and a full-window alpha-threshold clip (the costliest node).

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

using namespace eng;

namespace {

Image solid(int w, int h, uint8_t alpha) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = alpha;
    return img;
}

struct Bench {
    Bench() {
        SDL_Init(0);
        renderer = sdl::SdlRenderer::createSoftware(1280, 720);
        renderer->setDesignSize(Size(1280, 720));
        platform = std::make_unique<sdl::SdlPlatform>(*renderer, false);
    }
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
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::createWithTexture(t, 650);
    for (int i = 0; i < 650; ++i) {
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
    const int w = static_cast<int>(state.range(0)), h = w / 3;
    RefPtr<ClippingNode> clip =
        ClippingNode::create(Sprite::createWithTexture(TextureCache::shared().addImage(solid(w, h, 255), "button")));
    clip->setAlphaThreshold(0.05f);
    clip->getStencil()->setPosition(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
    clip->addChild(LayerColor::create(Color4B(255, 255, 255, 128), 60, static_cast<float>(h)));
    for (auto _ : state) {
        b.renderer->beginFrame();
        clip->visit(*b.renderer, AffineTransform::IDENTITY);
        b.renderer->endFrame();
    }
}
BENCHMARK(BM_AlphaThresholdClip)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
