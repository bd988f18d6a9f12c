// The off-screen renderer leaves out quads that can change no pixel; the
// frame must come out exactly as when every triangle is drawn.

#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

using namespace eng;

namespace {

Vertex corner(float x, float y, float u, float v, Color4B c) {
    Vertex out;
    out.x = x;
    out.y = y;
    out.u = u;
    out.v = v;
    out.color = c;
    return out;
}

void quad(Renderer& r, Texture* t, float x, float y, float w, float h, float u0, float u1, Color4B c,
          const BlendFunc& blend) {
    const Vertex q[4] = {corner(x, y, u0, 1, c), corner(x + w, y, u1, 1, c), corner(x, y + h, u0, 0, c),
                         corner(x + w, y + h, u1, 0, c)};
    r.drawQuad(t, q, blend);
}

class InvisibleQuadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        renderer = sdl::SdlRenderer::createSoftware(96, 64);
        ASSERT_TRUE(renderer);
        renderer->setDesignSize(Size{96, 64});
        // 8 x 8: columns 0-5 fully transparent (with colour in them), 6 half
        // transparent, 7 opaque.
        Image img;
        img.width = 8;
        img.height = 8;
        img.rgba.resize(8 * 8 * 4);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                uint8_t* p = img.pixel(x, y);
                p[0] = static_cast<uint8_t>(30 * x);
                p[1] = static_cast<uint8_t>(200 - 20 * y);
                p[2] = 90;
                p[3] = x < 6 ? 0 : x == 6 ? 128 : 255;
            }
        picture = renderer->createTexture(img);
        ASSERT_TRUE(picture);
    }
    void TearDown() override {
        picture->release();
        renderer.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Image draw(bool drop) {
        renderer->setDropInvisibleQuads(drop);
        const Color4B white{255, 255, 255, 255};
        renderer->beginFrame(Color4B{20, 40, 60, 255});
        quad(*renderer, nullptr, 0, 0, 96, 64, 0, 1, Color4B{120, 90, 200, 160}, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        // Stretched, at sub-pixel places, over the transparent columns only.
        quad(*renderer, picture, 2.3f, 3.7f, 21.4f, 17.9f, 0, 0.5f, white, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        quad(*renderer, picture, 30.6f, 3.2f, 11.1f, 13.3f, 0, 0.5f, white, BlendFunc::ADDITIVE);
        quad(*renderer, picture, 50.5f, 2.5f, 13, 13, 0.5f, 0, white, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        // Modulating with transparent texels still darkens: it must be drawn.
        quad(*renderer, picture, 70.2f, 2.9f, 17, 15, 0, 0.5f, white, BlendFunc{BlendFunc::DST_COLOR, BlendFunc::ZERO});
        // Reaching into the half-transparent column, and the whole picture.
        quad(*renderer, picture, 3.5f, 25.5f, 19, 14, 0, 0.875f, white, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        quad(*renderer, picture, 26.2f, 24.9f, 31.7f, 23.3f, 0, 1, Color4B{255, 200, 100, 180},
             BlendFunc::ALPHA_NON_PREMULTIPLIED);
        // Opaque texels at alpha 0, then a lone triangle ahead of a transparent quad.
        quad(*renderer, picture, 60.4f, 24.1f, 20, 20, 0.8f, 1, Color4B{255, 255, 255, 0}, BlendFunc::ADDITIVE);
        const Vertex tri[7] = {corner(5, 50, 0.7f, 0.2f, white),  corner(40, 45, 1, 0.9f, white),
                               corner(30, 62, 0.8f, 0.5f, white), corner(41.5f, 48, 0, 1, white),
                               corner(60.5f, 48, 0.5f, 1, white), corner(41.5f, 61, 0, 0, white),
                               corner(60.5f, 61, 0.5f, 0, white)};
        const int indices[9] = {0, 1, 2, 3, 4, 5, 5, 4, 6};
        renderer->drawTriangles(picture, tri, 7, indices, 9, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        // Inside a clip.
        renderer->pushClipRect(Rect{70, 30, 20, 20});
        quad(*renderer, picture, 65.3f, 25.8f, 30, 30, 0, 1, white, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        quad(*renderer, picture, 65.3f, 25.8f, 30, 30, 0.1f, 0.4f, white, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        renderer->popClipRect();
        Image shot;
        renderer->endFrame(&shot);
        return shot;
    }

    std::unique_ptr<sdl::SdlRenderer> renderer;
    Texture* picture = nullptr;
};

} // namespace

TEST_F(InvisibleQuadTest, LeavingOutInvisibleQuadsDrawsTheSamePixels) {
    const Image all = draw(false);
    const Image dropped = draw(true);
    ASSERT_EQ(all.width, 96);
    ASSERT_EQ(dropped.width, 96);
    EXPECT_TRUE(all.rgba == dropped.rgba);
    // The modulated quad over transparent texels did darken its place.
    const Image background = [&] {
        renderer->beginFrame(Color4B{20, 40, 60, 255});
        quad(*renderer, nullptr, 0, 0, 96, 64, 0, 1, Color4B{120, 90, 200, 160}, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        Image shot;
        renderer->endFrame(&shot);
        return shot;
    }();
    EXPECT_LT(dropped.pixel(78, 54)[2], background.pixel(78, 54)[2]);
    EXPECT_EQ(dropped.pixel(10, 52)[2], background.pixel(10, 52)[2]);
}
