// Text in a window larger than the design size is drawn at the window's
// density, so its edges stay as sharp as at the design size.

#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneDrawer.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

struct Coverage {
    int partial = 0; ///< edge pixels, neither background nor text
    int full = 0;    ///< pixels inside the strokes
};

/// "Sharp" in white on black, the design 640 x 360 stretched over `w` x `h` pixels.
Coverage drawLabel(int w, int h, bool makeBeforeFirstFrame) {
    auto renderer = eng::sdl::SdlRenderer::createSoftware(w, h);
    EXPECT_TRUE(renderer);
    eng::sdl::SdlPlatform platform(*renderer, false);
    renderer->setDesignSize(eng::Size(640, 360));
    Coverage c;
    {
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        auto make = [&] {
            eng::LabelTTF* label = eng::LabelTTF::create("Sharp edges", "DroidSans", 40);
            label->setPosition(320, 180);
            scene->addChild(label);
            return label;
        };
        eng::LabelTTF* label = makeBeforeFirstFrame ? make() : nullptr;
        renderer->beginFrame();
        if (!label) label = make();
        EXPECT_NEAR(label->getContentSize().height, 47, 6);  // design units whatever the density
        eng::SceneDrawer::drawScene(*renderer, *scene);
        eng::Image shot;
        renderer->endFrame(&shot);
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const uint8_t v = shot.pixel(x, y)[0];
                c.partial += v > 24 && v < 232;
                c.full += v >= 232;
            }
        }
    }
    return c;
}

} // namespace

TEST(CrispTextTest, TextAtTwiceTheDesignSizeHasEdgesAsThinAsAtTheDesignSize) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const Coverage one = drawLabel(640, 360, false);
    ASSERT_GT(one.full, 100);
    // Drawn at the design density and stretched, edge and stroke pixels would
    // both grow fourfold; drawn at the window's density the edges, one pixel
    // wide, only double. Made before the first frame (at start-up), the label
    // gets its sharp picture when it is first drawn.
    for (bool early : {false, true}) {
        const Coverage two = drawLabel(1280, 720, early);
        const double ratioOne = static_cast<double>(one.partial) / one.full;
        const double ratioTwo = static_cast<double>(two.partial) / two.full;
        EXPECT_GT(two.full, one.full * 3);
        EXPECT_LT(ratioTwo, ratioOne * 0.75) << "edge share " << ratioOne << " at 1x, " << ratioTwo << " at 2x";
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
