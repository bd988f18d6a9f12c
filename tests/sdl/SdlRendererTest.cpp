/*
 * Draws small scenes with the software renderer, reads the pixels back and compares them with
 * colours worked out by hand. Each test opens a frame, submits quads through rect, and takes the
 * picture either from endFrame or, for a render target, from readPixels while that target is still
 * pushed. Design units have y pointing up while rows of a screenshot count from the top, so
 * expected positions are flipped vertically.
 */
#include "engine/core/Log.h"
#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

using namespace eng;

namespace {

// The parameter w is the vertical texture coordinate; it ends up in out.v.
Vertex v(float x, float y, float u, float w, Color4B c = Color4B{255, 255, 255, 255}) {
    Vertex out;
    out.x = x;
    out.y = y;
    out.u = u;
    out.v = w;
    out.color = c;
    return out;
}

// Corners go bottom-left, bottom-right, top-left, top-right. The lower edge gets texture
// coordinate 1 and the upper edge 0, so the first row of a picture lands at the top of the quad
// although y grows upwards.
void rect(Renderer& r, Texture* t, float x, float y, float w, float h, Color4B c, BlendFunc b = BlendFunc::ALPHA_NON_PREMULTIPLIED) {
    const Vertex q[4] = {v(x, y, 0, 1, c), v(x + w, y, 1, 1, c), v(x, y + h, 0, 0, c), v(x + w, y + h, 1, 0, c)};
    r.drawQuad(t, q, b);
}

Color4B at(const Image& img, int x, int y) {
    const uint8_t* p = img.pixel(x, y);
    return Color4B{p[0], p[1], p[2], p[3]};
}

// Copies the colour so the argument is evaluated once, and allows 2 steps per channel for rounding
// in blending and scaling.
#define EXPECT_RGBA(c, R, G, B, A)                                                                                    \
    do {                                                                                                              \
        const Color4B cc = (c);                                                                                       \
        EXPECT_NEAR(cc.r, R, 2);                                                                                      \
        EXPECT_NEAR(cc.g, G, 2);                                                                                      \
        EXPECT_NEAR(cc.b, B, 2);                                                                                      \
        EXPECT_NEAR(cc.a, A, 2);                                                                                      \
    } while (0)

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        renderer = sdl::SdlRenderer::createSoftware(64, 32);
        ASSERT_TRUE(renderer);
        // Half the pixel size on both axes, so one design unit is 2 pixels and a mix-up of the two
        // units shows in the results.
        renderer->setDesignSize(Size{32, 16});
    }
    void TearDown() override {
        // The renderer goes before the video subsystem it was created under.
        renderer.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A 2 x 2 texture: top row red, green; bottom row blue, white.
    Texture* checker() {
        // The caller owns a reference and gives it back with release().
        Image img;
        img.width = 2;
        img.height = 2;
        img.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        return renderer->createTexture(img);
    }
    std::unique_ptr<sdl::SdlRenderer> renderer;
};

} // namespace

TEST_F(SdlRendererTest, DesignUnitsStretchOverPixelsWithYUp) {
    renderer->beginFrame();
    rect(*renderer, nullptr, 0, 0, 8, 4, Color4B{255, 0, 0, 255});
    Image shot;
    renderer->endFrame(&shot);
    ASSERT_EQ(shot.width, 64);
    ASSERT_EQ(shot.height, 32);
    // Design (0,0)-(8,4) is the bottom-left 16 x 8 pixels.
    EXPECT_RGBA(at(shot, 1, 30), 255, 0, 0, 255);
    EXPECT_RGBA(at(shot, 15, 24), 255, 0, 0, 255);
    // The rectangle ends at pixel column 8 * 2 = 16 and its top edge is at row 32 - 4 * 2 = 24, so
    // column 17 and row 22 lie just outside.
    EXPECT_RGBA(at(shot, 17, 30), 0, 0, 0, 255);
    EXPECT_RGBA(at(shot, 1, 22), 0, 0, 0, 255);
}

TEST_F(SdlRendererTest, TexturedQuadKeepsPictureUprightAndModulatesColour) {
    Texture* t = checker();
    ASSERT_TRUE(t);
    renderer->beginFrame();
    rect(*renderer, t, 0, 0, 32, 16, Color4B{255, 255, 255, 255});
    Image shot;
    renderer->endFrame(&shot);
    EXPECT_RGBA(at(shot, 8, 8), 255, 0, 0, 255);    // top-left
    EXPECT_RGBA(at(shot, 56, 8), 0, 255, 0, 255);   // top-right
    EXPECT_RGBA(at(shot, 8, 24), 0, 0, 255, 255);   // bottom-left
    EXPECT_RGBA(at(shot, 56, 24), 255, 255, 255, 255);

    renderer->beginFrame();
    rect(*renderer, t, 0, 0, 32, 16, Color4B{255, 255, 255, 128});
    renderer->endFrame(&shot);
    // White at alpha 128 over the black frame gives 255 * 128 / 255 = 128, while the frame itself
    // stays opaque.
    EXPECT_RGBA(at(shot, 56, 24), 128, 128, 128, 255);
    t->release();
}

TEST_F(SdlRendererTest, BatchesByTextureAndBlend) {
    Texture* a = checker();
    Texture* b = checker();
    renderer->beginFrame();
    for (int i = 0; i < 50; ++i) rect(*renderer, a, i * 0.5f, 0, 1, 1, Color4B{});
    rect(*renderer, b, 0, 0, 1, 1, Color4B{});
    rect(*renderer, b, 0, 0, 1, 1, Color4B{}, BlendFunc::ADDITIVE);
    renderer->endFrame();
    // The 50 quads sharing texture and blend count as one call; changing the texture adds a second
    // and changing only the blend a third.
    EXPECT_EQ(renderer->getDrawCallsLastFrame(), 3);
    a->release();
    b->release();
}

TEST_F(SdlRendererTest, ClipRectangleLimitsDrawing) {
    renderer->beginFrame();
    // In pixels this is columns 8 to 23 and rows 16 to 23: the top edge at design y 8 is row 32 -
    // 16 = 16.
    renderer->pushClipRect(Rect{Vec2{4, 4}, Size{8, 4}});
    rect(*renderer, nullptr, 0, 0, 32, 16, Color4B{0, 255, 0, 255});
    renderer->popClipRect();
    Image shot;
    renderer->endFrame(&shot);
    EXPECT_RGBA(at(shot, 10, 20), 0, 255, 0, 255);  // design (5, 6)
    EXPECT_RGBA(at(shot, 4, 20), 0, 0, 0, 255);     // design (2, 6)
    EXPECT_RGBA(at(shot, 10, 4), 0, 0, 0, 255);     // design (5, 14)
}

TEST_F(SdlRendererTest, RenderTargetRowsReadUpsideDownAsTexture) {
    Texture* target = renderer->createRenderTarget(8, 8);
    ASSERT_TRUE(target);
    renderer->beginFrame();
    renderer->pushTarget(target);
    renderer->clear(Color4B{0, 0, 0, 0});
    rect(*renderer, nullptr, 0, 0, 8, 2, Color4B{255, 0, 0, 255});  // bottom strip in target units
    Image inside;
    // Has to happen before popTarget, because it is the pushed target that is read.
    ASSERT_TRUE(renderer->readPixels(inside));
    renderer->popTarget();
    EXPECT_RGBA(at(inside, 4, 0), 255, 0, 0, 255);  // stored in the first rows
    EXPECT_RGBA(at(inside, 4, 7), 0, 0, 0, 0);
    // Drawn unflipped, the strip shows at the top of the quad.
    rect(*renderer, target, 0, 0, 32, 16, Color4B{});
    Image shot;
    renderer->endFrame(&shot);
    // The strip fills 2 of the target's 8 rows, and the quad is 32 pixels high, so it covers
    // screen rows 0 to 7.
    EXPECT_RGBA(at(shot, 32, 2), 255, 0, 0, 255);
    EXPECT_RGBA(at(shot, 32, 30), 0, 0, 0, 255);
    target->release();
}

TEST_F(SdlRendererTest, CopyPunchesTransparentHole) {
    Texture* target = renderer->createRenderTarget(4, 4);
    Texture* hole = renderer->createRenderTarget(2, 2);
    renderer->beginFrame();
    renderer->pushTarget(target);
    renderer->clear(Color4B{0, 0, 0, 140});
    // Blending must be off here: with alpha blending a fully transparent source would leave the
    // 140 underneath unchanged, whereas DISABLE replaces it with the source's own zero alpha.
    rect(*renderer, hole, 1, 1, 2, 2, Color4B{}, BlendFunc::DISABLE);
    Image out;
    ASSERT_TRUE(renderer->readPixels(out));
    renderer->popTarget();
    renderer->endFrame();
    // The quad spans 1 to 3 on both axes, so pixels 1 and 2 are replaced and the outer ring, 0 and
    // 3, keeps the cleared value.
    EXPECT_RGBA(at(out, 0, 0), 0, 0, 0, 140);
    EXPECT_RGBA(at(out, 1, 1), 0, 0, 0, 0);
    EXPECT_RGBA(at(out, 2, 2), 0, 0, 0, 0);
    EXPECT_RGBA(at(out, 3, 3), 0, 0, 0, 140);
    hole->release();
    target->release();
}
