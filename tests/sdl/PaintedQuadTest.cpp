// The off-screen renderer paints stretched and opaque pictures itself and
// skips the clear under a picture that covers the frame; every frame must come
// out exactly as SDL alone draws it.

#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>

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

// As a tint this leaves texels as they are, so a quad in this colour shows the picture's own
// pixels.
const Color4B kWhite{255, 255, 255, 255};
const BlendFunc& kAlpha = BlendFunc::ALPHA_NON_PREMULTIPLIED;

// Corners go in the order (x, y), (x+w, y), (x, y+h), (x+w, y+h). v1 belongs to the edge at y and
// v0 to the one at y + h, because y grows upwards here while texture rows run down. Passing u0
// greater than u1 mirrors the picture.
void quad(Renderer& r, Texture* t, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
          Color4B c = kWhite, const BlendFunc& blend = kAlpha) {
    const Vertex q[4] = {corner(x, y, u0, v1, c), corner(x + w, y, u1, v1, c), corner(x, y + h, u0, v0, c),
                         corner(x + w, y + h, u1, v0, c)};
    r.drawQuad(t, q, blend);
}

// Every alpha a picture has: clear, faint, half, nearly and fully opaque, in
// stripes, over colours that change with every texel.
Image stripes(int w, int h, bool opaque) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    // Opaque stands twice, so each cycle of six columns has two opaque texels side by side. The y
    // / 3 below shifts the stripes by one column every three rows: x = 4, y = 5 gives (4 + 1) % 6
    // = 5, which is opaque.
    const uint8_t alphas[6] = {0, 17, 128, 254, 255, 255};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.pixel(x, y);
            // The casts wrap modulo 256, also for negative sums: in the next line x = 0, y = 95
            // gives 200 - 1235 = -1035, stored as 245. Neighbouring texels thus differ, and a
            // sample taken one texel off shows up.
            p[0] = static_cast<uint8_t>(37 * x + 11 * y);
            p[1] = static_cast<uint8_t>(200 - 13 * y + 5 * x);
            p[2] = static_cast<uint8_t>(90 + 7 * x * y);
            p[3] = opaque ? 255 : alphas[(x + y / 3) % 6];
        }
    return img;
}

// Draws each scene twice on one renderer, with its own painting off and then on, so the switch is
// the one thing that differs between two shots.
class PaintedQuadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        renderer = sdl::SdlRenderer::createSoftware(160, 96);
        ASSERT_TRUE(renderer);
        // The design size equals the pixel size, so scene coordinates are pixels and a fraction in
        // them is a true sub-pixel place.
        renderer->setDesignSize(Size{160, 96});
        picture = renderer->createTexture(stripes(24, 20, false));
        backdrop = renderer->createTexture(stripes(160, 96, true));
        small = renderer->createTexture(stripes(40, 24, true));
        ASSERT_TRUE(picture && backdrop && small);
    }
    void TearDown() override {
        // TearDown also runs when an ASSERT stopped SetUp, so a texture may still be null.
        // Textures are given back before the renderer that made them goes.
        for (Texture* t : {picture, backdrop, small})
            if (t) t->release();
        renderer.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Image draw(bool paint, const std::function<void(Renderer&)>& scene) {
        // Set ahead of beginFrame so that it holds for the whole frame, the clear included.
        renderer->setPaintQuads(paint);
        renderer->beginFrame(Color4B{20, 40, 60, 255});
        scene(*renderer);
        Image shot;
        renderer->endFrame(&shot);
        return shot;
    }

    std::unique_ptr<sdl::SdlRenderer> renderer;
    // Each pointer owns one reference, released in TearDown. picture has see-through stripes;
    // backdrop is opaque and as large as the frame; small is opaque and a quarter of the frame
    // each way.
    Texture* picture = nullptr;
    Texture* backdrop = nullptr;
    Texture* small = nullptr;
};

} // namespace

TEST_F(PaintedQuadTest, EveryFrameComesOutAsSdlDrawsIt) {
    struct Case {
        std::string name;
        std::function<void(Renderer&)> scene;
    };
    // The scenes capture this local by reference, which holds because they run before the test
    // function returns.
    Texture* p = picture;
    const std::vector<Case> cases = {
        {"stretched at sub-pixel places, up and down in size",
         [&](Renderer& r) {
             quad(r, small, 0, 0, 160, 96, 0, 0, 1, 1);
             quad(r, p, 2.3f, 3.7f, 27.4f, 22.9f, 0, 0, 1, 1);
             quad(r, p, 40.6f, 3.2f, 11.1f, 13.3f, 0, 0, 1, 1);
             // Half of the 24 columns, 12 texels, spread over 61 pixels: an enlargement that
             // starts and ends inside the picture.
             quad(r, p, 60.5f, 2.5f, 61.0f, 50.2f, 0.25f, 0.1f, 0.75f, 0.9f);
             quad(r, p, 130.0f, 60.0f, 29.9f, 35.9f, 0, 0, 1, 1); // touching the right and top edges
         }},
        {"overlapping pictures keep their order",
         [&](Renderer& r) {
             quad(r, backdrop, 0, 0, 160, 96, 0, 0, 1, 1);
             // Each step moves by 9.5 and 5.25 while the picture is 30.5 x 26, so neighbours share
             // 21 x 20.75 pixels. Blending them in another order would change the result there.
             for (int k = 0; k < 6; ++k)
                 quad(r, p, 10.0f + 9.5f * k, 12.0f + 5.25f * k, 30.5f, 26.0f, 0, 0, 1, 1);
         }},
        {"a full-frame opaque backdrop at its own size, then a see-through picture",
         [&](Renderer& r) {
             quad(r, backdrop, 0, 0, 160, 96, 0, 0, 1, 1);
             quad(r, p, 20, 20, 24, 20, 0, 0, 1, 1);
         }},
        {"a see-through picture first: the clear stays under it",
         [&](Renderer& r) { quad(r, p, 0, 0, 160, 96, 0, 0, 1, 1); }},
        {"an opaque picture at its own size, partly off the frame",
         [&](Renderer& r) {
             // Reaches 170 x 104 on a 160 x 96 frame, so 10 columns and 8 rows are cut off. The
             // next quad lies wholly inside.
             quad(r, small, 130, 80, 40, 24, 0, 0, 1, 1);
             quad(r, small, 10, 10, 40, 24, 0, 0, 1, 1);
         }},
        {"tinted, faded and added pictures",
         [&](Renderer& r) {
             quad(r, backdrop, 0, 0, 160, 96, 0, 0, 1, 1, Color4B{200, 255, 255, 255});
             quad(r, p, 5.5f, 5.5f, 40, 33, 0, 0, 1, 1, Color4B{255, 255, 255, 128});
             quad(r, p, 50.5f, 5.5f, 40, 33, 0, 0, 1, 1, kWhite, BlendFunc::ADDITIVE);
             quad(r, p, 95.5f, 5.5f, 40, 33, 0, 0, 1, 1, Color4B{90, 255, 40, 255});
         }},
        {"inside and across a clip",
         [&](Renderer& r) {
             quad(r, backdrop, 0, 0, 160, 96, 0, 0, 1, 1);
             // The clip spans 30 to 100 across and 20 to 70 up. The first quad lies inside it; the
             // second ends at 120.7 and 90.3 and is cut on two sides. The one after the pop starts
             // at 110.5, outside the old clip, and must appear in full.
             r.pushClipRect(Rect{30, 20, 70, 50});
             quad(r, p, 35.2f, 25.1f, 30, 28, 0, 0, 1, 1);
             quad(r, p, 80.7f, 50.3f, 40, 40, 0, 0, 1, 1);
             r.popClipRect();
             quad(r, p, 110.5f, 5.5f, 36, 30, 0, 0, 1, 1);
         }},
        {"an empty clip first, then a backdrop",
         [&](Renderer& r) {
             // A clip without area hides everything and must not be taken for having no clip. The
             // hidden picture also comes before the backdrop in drawing order.
             r.pushClipRect(Rect{30, 20, 0, 0});
             quad(r, p, 35.2f, 25.1f, 30, 28, 0, 0, 1, 1);
             r.popClipRect();
             quad(r, backdrop, 0, 0, 160, 96, 0, 0, 1, 1);
         }},
        {"a lone triangle ahead of the quads of one batch",
         [&](Renderer& r) {
             quad(r, backdrop, 0, 0, 160, 96, 0, 0, 1, 1);
             const Vertex v[7] = {corner(5, 50, 0.7f, 0.2f, kWhite),   corner(40, 45, 1, 0.9f, kWhite),
                                  corner(30, 62, 0.8f, 0.5f, kWhite),  corner(41.5f, 48, 0, 1, kWhite),
                                  corner(90.5f, 48, 1, 1, kWhite),     corner(41.5f, 91, 0, 0, kWhite),
                                  corner(90.5f, 91, 1, 0, kWhite)};
             // The lone triangle takes the first three indices, so the quad's two triangles start
             // at index 3. Grouping the list blindly by sixes would pair the wrong triangles.
             const int indices[9] = {0, 1, 2, 3, 4, 5, 5, 4, 6};
             r.drawTriangles(p, v, 7, indices, 9, kAlpha);
             quad(r, p, 100.5f, 10.5f, 50, 41, 0, 0, 1, 1);
         }},
        {"mirrored and rotated pictures",
         [&](Renderer& r) {
             quad(r, backdrop, 0, 0, 160, 96, 0, 0, 1, 1);
             quad(r, p, 10.5f, 10.5f, 40, 33, 1, 0, 0, 1);
             // The sides run along (40, 10) and (-10, 40), which are at right angles: a picture
             // truly turned, with no side along an axis.
             const Vertex v[4] = {corner(80, 10, 0, 1, kWhite), corner(120, 20, 1, 1, kWhite),
                                  corner(70, 50, 0, 0, kWhite), corner(110, 60, 1, 0, kWhite)};
             r.drawQuad(p, v, kAlpha);
         }},
        {"a picture drawn into a render target, then shown stretched",
         [&](Renderer& r) {
             // Made inside the scene, so each of the two runs draws into its own target. The pop
             // must come before the backdrop, or that would land in the target too.
             Texture* target = r.createRenderTarget(32, 32);
             ASSERT_TRUE(target);
             r.pushTarget(target);
             quad(r, p, 1.5f, 2.5f, 29, 27, 0, 0, 1, 1);
             r.popTarget();
             quad(r, backdrop, 0, 0, 160, 96, 0, 0, 1, 1);
             quad(r, target, 20.5f, 10.5f, 70, 66, 0, 0, 1, 1);
             // Released while the frame is still open, as draw calls endFrame after the scene
             // returns. A quad that is still waiting to be drawn must not lose its texture by
             // this.
             target->release();
         }},
    };
    for (const Case& c : cases) {
        const Image sdlOnly = draw(false, c.scene);
        const Image painted = draw(true, c.scene);
        ASSERT_EQ(sdlOnly.width, 160) << c.name;
        ASSERT_EQ(painted.rgba.size(), sdlOnly.rgba.size()) << c.name;
        size_t differing = 0, first = 0;
        // differing++ is reached only for unequal bytes, so first keeps the place of the earliest
        // one and the count covers the rest.
        for (size_t i = 0; i < sdlOnly.rgba.size(); ++i)
            if (sdlOnly.rgba[i] != painted.rgba[i] && differing++ == 0) first = i;
        // first is a byte index: byte 2600 is pixel 650, which is column 10 of row 4.
        EXPECT_EQ(differing, 0u) << c.name << ": first at pixel " << first / 4 % 160 << "," << first / 4 / 160;
    }
    // Without this the test would also pass if each picture were handed to SDL. The last scene has
    // just three quads, so the counter has to run on over frames.
    EXPECT_GT(renderer->getPaintedQuads(), 10) << "the painter drew none of the quads itself";
}
