/*
 * Engine nodes are drawn with an SDL renderer into a 64 x 64 picture, and single pixels are
 * compared with the colours worked out for them. Still pictures go through frame(), which visits
 * one node without any scene, while actions, particles and transitions go through run(), which
 * steps the director at 1/60 s. The director, the frame cache and the autorelease pool are shared
 * by the whole process, so the fixture resets them around each test. Textures, atlases and fonts
 * are made in code or written to files by the tests that need them.
 */
#include "sdl/SdlFixture.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"
#include "engine/render/Animation.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using namespace eng;
using testsupport::fill;
using testsupport::pixelAt;
using testsupport::solidImage;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255),
    kBlack(0, 0, 0, 255);

// Allows a difference of 3 in each channel for rounding in blending, and leaves alpha out. The
// arguments are evaluated once, the casts make channels print as numbers instead of characters,
// and the loop form lets the macro stand as one statement.
#define EXPECT_COLOR(actual, expected)                                                                                \
    do {                                                                                                              \
        const Color4B a_ = (actual), e_ = (expected);                                                                 \
        EXPECT_TRUE(std::abs(a_.r - e_.r) <= 3 && std::abs(a_.g - e_.g) <= 3 && std::abs(a_.b - e_.b) <= 3)          \
            << "got (" << int(a_.r) << "," << int(a_.g) << "," << int(a_.b) << ") want (" << int(e_.r) << ","         \
            << int(e_.g) << "," << int(e_.b) << ")";                                                                  \
    } while (0)

class NodeDrawingTest : public testsupport::SdlFixture {
protected:
    // The base comes first because it provides the renderer. The 64 x 64 design size then makes
    // one design unit equal one pixel, which every coordinate in these tests counts on.
    void SetUp() override {
        SdlFixture::SetUp();
        Director::shared().reset();
        Director::shared().setDesignResolution(64, 64);
    }
    // Runs in the reverse order of the set-up: scenes go first, then cached frames and pooled
    // objects, and the SDL side last, so nothing that was drawn with it is left behind.
    void TearDown() override {
        Director::shared().reset();
        SpriteFrameCache::shared().removeAll();
        AutoreleasePool::shared().clear();
        SdlFixture::TearDown();
    }

    // Draws `root` alone on a black screen; pixel (x, y) of the result is
    // design point (x + 0.5, 63.5 - y) since design and pixels match here.
    Image frame(Node* root) {
        renderer->beginFrame();
        // The node is visited with no transform above it, so its position is its place on the
        // screen. No time passes, so actions don't move on here.
        root->visit(*renderer, AffineTransform::IDENTITY);
        Image shot;
        renderer->endFrame(&shot);
        return shot;
    }
    // Cuts the point to whole units and turns y over. Design (17, 29) is read at column 17, row
    // 34, and (12, 19.5) at row 44, the row covering y 19 to 20.
    static Color4B at(const Image& img, float designX, float designY) {
        return pixelAt(img, static_cast<int>(designX), 63 - static_cast<int>(designY));
    }
    // Runs the director for `frames` frames of 1/60 s with the renderer set.
    Image run(int frames) {
        // The director keeps its scene and its time between calls, so a second run continues where
        // the first ended. Only the picture of the last frame is returned, and with 0 frames it is
        // empty.
        Director::shared().setRenderer(renderer.get());
        SceneDrawer::install();
        Image shot;
        for (int i = 0; i < frames; ++i) {
            renderer->beginFrame();
            Director::shared().mainLoop(1.0f / 60);
            renderer->endFrame(&shot);
        }
        return shot;
    }
};

} // namespace

TEST_F(NodeDrawingTest, SpriteSitsAtItsAnchorWithItsColourAndFlip) {
    Image pic = solidImage(8, 4, kRed);
    fill(pic, 0, 0, 4, 4, kGreen);  // left half green
    Texture* t = TextureCache::shared().addImage(pic, "pic");
    RefPtr<Sprite> s = Sprite::createWithTexture(t);
    s->setPosition(20, 30);  // centred there: covers x 16..24, y 28..32
    EXPECT_EQ(s->getContentSize(), Size(8, 4));
    Image shot = frame(s.get());
    EXPECT_COLOR(at(shot, 17, 29), kGreen);
    EXPECT_COLOR(at(shot, 23, 31), kRed);
    // These two points lie just outside the sprite, one to the right of x 24 and one below y 28,
    // so a shift or a wrong size is caught.
    EXPECT_COLOR(at(shot, 25, 30), kBlack);
    EXPECT_COLOR(at(shot, 20, 27), kBlack);

    // The flip swaps the halves without moving the sprite, so the same points now show the other
    // colour. Opacity 128 over black halves it: 255 * 128 / 255 = 128. A white tint changes
    // nothing.
    s->setFlipX(true);
    s->setColor(Color3B(255, 255, 255));
    s->setOpacity(128);
    shot = frame(s.get());
    EXPECT_COLOR(at(shot, 17, 29), Color4B(128, 0, 0, 255));
    EXPECT_COLOR(at(shot, 23, 31), Color4B(0, 128, 0, 255));
}

TEST_F(NodeDrawingTest, RotatedTrimmedAtlasFrameShowsUpright) {
    // The picture is 4 wide, 2 high: top row red, bottom row blue; stored
    // turned clockwise as a 2 x 4 block at (8, 0): left column blue, right red.
    Image page = solidImage(16, 16, Color4B(0, 0, 0, 0));
    fill(page, 8, 0, 1, 4, kBlue);
    fill(page, 9, 0, 1, 4, kRed);
    writePng("res-default/rot.png", page);
    // The frame's size is given upright, 4 x 2, though the page holds it turned as 2 x 4. The
    // source picture is 8 wide, so its middle is 4, and an offset of 2 puts the trimmed part's
    // middle at 6: it covers 4 to 8.
    writeFile("res-default/rot.plist",
              "<plist><dict><key>frames</key><dict><key>p.png</key><dict>"
              "<key>frame</key><string>{{8,0},{4,2}}</string><key>offset</key><string>{2,0}</string>"
              "<key>rotated</key><true/><key>sourceSize</key><string>{8,2}</string></dict></dict>"
              "<key>metadata</key><dict><key>textureFileName</key><string>rot.png</string></dict></dict></plist>");
    SpriteFrameCache::shared().addSpriteFramesWithFile("res-default/rot.plist");
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("p.png");
    // The size is that of the untrimmed source, so trimming doesn't change the layout.
    EXPECT_EQ(s->getContentSize(), Size(8, 2));
    s->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    s->setScale(4);  // 32 x 8 on screen; trimmed picture at x 4..8 (source units), offset +2
    s->setPosition(0, 0);
    Image shot = frame(s.get());
    // Scaled by 4, the picture covers x 16 to 32, with red at y 4 to 8 and blue at y 0 to 4. A
    // missing turn would put the colours side by side, and a wrong one would swap them.
    EXPECT_COLOR(at(shot, 24, 6), kRed);   // top row, inside the picture
    EXPECT_COLOR(at(shot, 24, 1), kBlue);  // bottom row
    EXPECT_COLOR(at(shot, 8, 4), kBlack);  // the trimmed-away left part
}

TEST_F(NodeDrawingTest, MissingFramesAndFilesGiveEmptySpritesAndOneLine) {
    LogCapture log;
    RefPtr<Sprite> a = Sprite::createWithSpriteFrameName("nothing.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getContentSize(), Size());
    RefPtr<Sprite> b = Sprite::create("res-default/none.png");
    ASSERT_TRUE(b);
    // One line for the missing frame and one for the missing file. Creation still gives a usable
    // sprite of size zero, so callers need no null check.
    EXPECT_EQ(log.lines().size(), 2u);
    // The same missing name is asked for again: the call reports failure, but the log stays at two
    // lines because a name is reported once.
    EXPECT_FALSE(a->setDisplayFrameByName("nothing.png"));
    EXPECT_EQ(log.lines().size(), 2u);
    // Nothing is compared here: a sprite without a picture just has to get through a draw.
    frame(a.get());
}

TEST_F(NodeDrawingTest, SpriteBatchWithNestedChildrenIsOneDrawCall) {
    Texture* t = TextureCache::shared().addImage(solidImage(4, 4, kWhite), "white");
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::createWithTexture(t, 650);
    // Lays out 7 rows of 12 sprites, each with a child, which makes 168 quads. The z order runs
    // from 7 in the first row to 1 in the last, so the batch must also sort and still send
    // everything in one call.
    for (int i = 0; i < 84; ++i) {
        Sprite* bg = Sprite::createWithTexture(t, Rect(0, 0, 2, 2));
        bg->setPosition(static_cast<float>(i % 12) * 5, static_cast<float>(i / 12) * 5);
        bg->addChild(Sprite::createWithTexture(t, Rect(2, 2, 2, 2)));
        batch->addChild(bg, 7 - i / 12);
    }
    frame(batch.get());
    EXPECT_EQ(renderer->getDrawCallsLastFrame(), 1);

    LogCapture log;
    // A batch draws from a single texture, so a sprite with another one is reported in the log.
    batch->addChild(Sprite::createWithTexture(TextureCache::shared().addImage(solidImage(2, 2, kRed), "red")));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(NodeDrawingTest, NineSliceKeepsCornersAndStretchesCentre) {
    // Image rows count from the top, so the blue block at (0, 0) is the top left corner. The other
    // three corners stay green like the edges.
    Image src = solidImage(30, 30, kGreen);  // edges green
    fill(src, 10, 10, 10, 10, kRed);         // centre red
    fill(src, 0, 0, 10, 10, kBlue);          // top-left corner blue
    writePng("nine.png", src);
    RefPtr<Scale9Sprite> s = Scale9Sprite::create("nine.png", Rect(10, 10, 10, 10));
    // The corners keep 10 x 10, which leaves 40 x 20 for the centre. With the sprite at (2, 2),
    // the centre covers x 12 to 52 and y 12 to 32, and the points below lie one unit to either
    // side of those borders.
    s->setPreferredSize(Size(60, 40));
    s->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    s->setPosition(2, 2);  // covers x 2..62, y 2..42
    Image shot = frame(s.get());
    EXPECT_COLOR(at(shot, 32, 22), kRed);    // stretched centre
    EXPECT_COLOR(at(shot, 13, 22), kRed);    // centre begins 10 in from the left
    EXPECT_COLOR(at(shot, 11, 22), kGreen);  // left edge, 10 wide
    EXPECT_COLOR(at(shot, 3, 41), kBlue);    // top-left corner keeps 10 x 10
    EXPECT_COLOR(at(shot, 11, 33), kBlue);
    EXPECT_COLOR(at(shot, 13, 33), kGreen);
    EXPECT_COLOR(at(shot, 61, 3), kGreen);
    // The opacity must reach the parts the sprite is made of, or some of them would still show.
    s->setOpacity(0);
    shot = frame(s.get());
    EXPECT_COLOR(at(shot, 32, 22), kBlack);
}

TEST_F(NodeDrawingTest, ColourLayerBlendsByItsOpacity) {
    RefPtr<LayerColor> layer = LayerColor::create(Color4B(255, 255, 255, 80), 32, 32);
    Image shot = frame(layer.get());
    // White at 80/255 over black gives 255 * 80 / 255 = 80. The second point is outside the 32 x
    // 32 layer.
    EXPECT_COLOR(at(shot, 10, 10), Color4B(80, 80, 80, 255));
    EXPECT_COLOR(at(shot, 40, 40), kBlack);
}

TEST_F(NodeDrawingTest, AlphaThresholdClipShowsTheSparkOnlyOverTheStencil) {
    // Stencil: a 20 x 20 picture whose left half is opaque, right half nearly clear.
    Image shape = solidImage(20, 20, Color4B(255, 255, 255, 10));
    fill(shape, 0, 0, 10, 20, kWhite);
    Texture* st = TextureCache::shared().addImage(shape, "stencil");
    RefPtr<ClippingNode> clip = ClippingNode::create(Sprite::createWithTexture(st));
    // The faint half has an alpha of 10/255, about 0.04, which is under the threshold of 0.05, so
    // it doesn't count as stencil.
    clip->setAlphaThreshold(0.05f);
    clip->setContentSize(Size(20, 20));
    // The stencil is placed in the clip's own space. Its centre at (10, 10) with the clip at (20,
    // 20) makes it cover 20 to 40 on the screen.
    clip->getStencil()->setPosition(10, 10);
    clip->setPosition(20, 20);  // stencil covers design 20..40
    RefPtr<LayerColor> spark = LayerColor::create(Color4B(255, 200, 0, 255), 64, 4);
    // Also relative to the clip: the strip starts at screen x 0 and is 64 wide, so it passes over
    // both halves of the stencil and over the area outside.
    spark->setPosition(-20, 8);  // a strip across the whole stencil, y 28..32
    clip->addChild(spark.get());
    Image shot = frame(clip.get());
    EXPECT_COLOR(at(shot, 25, 30), Color4B(255, 200, 0, 255));  // over the opaque half
    EXPECT_COLOR(at(shot, 35, 30), kBlack);                      // below the threshold
    EXPECT_COLOR(at(shot, 10, 30), kBlack);                      // outside the stencil
    EXPECT_COLOR(at(shot, 25, 25), kBlack);                      // not where the spark is

    // Inverted, the strip shows wherever the stencil doesn't count, which includes the faint half
    // as well as everything outside.
    clip->setInverted(true);
    shot = frame(clip.get());
    EXPECT_COLOR(at(shot, 25, 30), kBlack);
    EXPECT_COLOR(at(shot, 35, 30), Color4B(255, 200, 0, 255));
    EXPECT_COLOR(at(shot, 10, 30), Color4B(255, 200, 0, 255));

    // Threshold 1: the whole stencil picture counts, faint pixels too.
    clip->setAlphaThreshold(1);
    // The point at x 35 is in the faint half, which was rejected before and now belongs to the
    // stencil. Both directions are tried because the threshold must be ignored in each.
    for (bool inverted : {false, true}) {
        clip->setInverted(inverted);
        shot = frame(clip.get());
        const Color4B inside = inverted ? kBlack : Color4B(255, 200, 0, 255);
        const Color4B outside = inverted ? Color4B(255, 200, 0, 255) : kBlack;
        EXPECT_COLOR(at(shot, 35, 30), inside);
        EXPECT_COLOR(at(shot, 10, 30), outside);
    }
}

TEST_F(NodeDrawingTest, RenderTextureReadsUpsideDownAndFlippedSpritesShowItUpright) {
    Image pic = solidImage(16, 16, kBlue);
    fill(pic, 0, 0, 16, 8, kRed);  // top half red
    Texture* t = TextureCache::shared().addImage(pic, "pic");
    RefPtr<RenderTexture> rt = RenderTexture::create(16, 16);
    ASSERT_TRUE(rt);
    RefPtr<Sprite> src = Sprite::createWithTexture(t);
    src->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // Drawing into the texture happens only between begin and end. It starts clear, and the
    // source, anchored at its bottom left, fills all 16 x 16 of it.
    rt->beginWithClear(0, 0, 0, 0);
    rt->render(src.get());
    rt->end();

    // A plain sprite on the texture shows the first stored row at the top, and that row is the
    // lower edge of what was drawn. Code that shows a render texture through a sprite must
    // therefore flip it.
    RefPtr<Sprite> raw = Sprite::createWithTexture(rt->getTexture());
    raw->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    Image shot = frame(raw.get());
    EXPECT_COLOR(at(shot, 8, 12), kBlue);  // upside down without a flip
    EXPECT_COLOR(at(shot, 8, 4), kRed);
    raw->setFlipY(true);
    shot = frame(raw.get());
    EXPECT_COLOR(at(shot, 8, 12), kRed);
    EXPECT_COLOR(at(shot, 8, 4), kBlue);
    rt->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    shot = frame(rt.get());  // the node itself shows it upright
    EXPECT_COLOR(at(shot, 8, 12), kRed);
}

TEST_F(NodeDrawingTest, RenderTextureMaskWithPunchedHole) {
    RefPtr<RenderTexture> mask = RenderTexture::create(64, 64);
    RefPtr<RenderTexture> hole = RenderTexture::create(16, 16);  // fully transparent
    RefPtr<Sprite> punch = Sprite::createWithTexture(hole->getTexture());
    // With blending off, the clear pixels replace what is there, alpha included. With normal
    // blending, a fully transparent sprite would leave the mask unchanged and there would be no
    // hole.
    punch->setBlendFunc(BlendFunc::DISABLE);
    punch->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    punch->setPosition(8, 8);
    mask->beginWithClear(0, 0, 0, 140 / 255.0f);
    mask->render(punch.get());
    mask->end();
    RefPtr<LayerColor> back = LayerColor::create(kWhite, 64, 64);
    RefPtr<Sprite> shown = Sprite::createWithTexture(mask->getTexture());
    // Without the flip, the hole drawn at y 8 to 24 would appear at y 40 to 56.
    shown->setFlipY(true);
    shown->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    back->addChild(shown.get());
    Image shot = frame(back.get());
    EXPECT_COLOR(at(shot, 15, 15), kWhite);                     // the hole
    // A black of 140/255 lets through 255 - 140 = 115 of the white behind it.
    EXPECT_COLOR(at(shot, 40, 40), Color4B(115, 115, 115, 255));  // white under 140/255 black
}

TEST_F(NodeDrawingTest, RenderTextureFillCutToTheImageShape) {
    Image pic = solidImage(16, 16, Color4B(0, 0, 0, 0));
    fill(pic, 0, 0, 8, 16, Color4B(200, 20, 20, 255));  // left half opaque red
    RefPtr<Sprite> image = Sprite::createWithTexture(TextureCache::shared().addImage(pic, "button"));
    image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    RefPtr<RenderTexture> rt = RenderTexture::create(16, 16);
    rt->beginWithClear(0, 0, 0, 0);
    rt->render(image.get());
    rt->end();
    // Replaces the colour of what was drawn but keeps its outline, so a button's highlight follows
    // its picture. It comes after end(), once the shape is in the texture.
    rt->fillShape(Color4B(255, 255, 255, 60));
    RefPtr<Sprite> highlight = Sprite::createWithTexture(rt->getTexture());
    highlight->setFlipY(true);
    highlight->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    Image shot = frame(highlight.get());
    EXPECT_COLOR(at(shot, 4, 8), Color4B(60, 60, 60, 255));  // white at 60/255 over black
    EXPECT_COLOR(at(shot, 12, 8), kBlack);                   // outside the image's shape
}

TEST_F(NodeDrawingTest, BarProgressEmptiesTowardsTheLeft) {
    Texture* t = TextureCache::shared().addImage(solidImage(40, 10, kGreen), "bar");
    RefPtr<ProgressTimer> bar = ProgressTimer::create(Sprite::createWithTexture(t));
    bar->setType(ProgressTimer::Type::Bar);
    // A midpoint of x 0 holds the left end in place, and the change rate of (1, 0) lets only the
    // width shrink.
    bar->setMidpoint(Vec2(0, 1));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    bar->setPosition(10, 10);
    // A quarter of 40 is 10, so the bar covers x 10 to 20. The points at 19 and 21 lie on either
    // side of its end.
    bar->setPercentage(25);
    Image shot = frame(bar.get());
    EXPECT_COLOR(at(shot, 12, 15), kGreen);
    EXPECT_COLOR(at(shot, 19, 15), kGreen);
    EXPECT_COLOR(at(shot, 21, 15), kBlack);
    EXPECT_COLOR(at(shot, 45, 15), kBlack);
    // At 100 the bar reaches x 50 again, so the point at 48 is covered.
    bar->setPercentage(100);
    shot = frame(bar.get());
    EXPECT_COLOR(at(shot, 48, 15), kGreen);
}

TEST_F(NodeDrawingTest, ProgressActionRunsThePercentageDown) {
    Texture* t = TextureCache::shared().addImage(solidImage(40, 10, kGreen), "bar");
    Scene* scene = Scene::create();
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(t));
    scene->addChild(bar);
    // The action is given before the scene runs and moves on only with the director's frames.
    bar->runAction(ProgressFromTo::create(1.0f, 100, 0));
    Director::shared().runWithScene(scene);
    // After 31 frames, 31/60 of the second has passed and about 48 percent remain. The tolerance
    // of 4 also covers an action that spends its first frame at the start value.
    run(31);
    EXPECT_NEAR(bar->getPercentage(), 50, 4);
    // 71 frames in all are more than the second the action takes, so it must have stopped at
    // exactly 0 and not run past it.
    run(40);
    EXPECT_EQ(bar->getPercentage(), 0);
}

TEST_F(NodeDrawingTest, BitmapLabelSizeFollowsTextAndFont) {
    Image page = solidImage(32, 32, kWhite);
    writePng("fonts/a_0.png", page);
    // Ids 49 and 50 are the characters 1 and 2. The kerning applies only to a 1 followed by a 2,
    // not the other way round.
    writeFile("fonts/a.fnt",
              "common lineHeight=10 base=8 scaleW=32 scaleH=32 pages=1\npage id=0 file=\"a_0.png\"\n"
              "char id=49 x=0 y=0 width=6 height=8 xoffset=0 yoffset=1 xadvance=7 page=0\n"
              "char id=50 x=8 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\n"
              "kerning first=49 second=50 amount=-1\n");
    writeFile("fonts/b.fnt",
              "common lineHeight=20 base=16 scaleW=32 scaleH=32 pages=1\npage id=0 file=\"a_0.png\"\n"
              "char id=49 x=0 y=0 width=12 height=16 xoffset=0 yoffset=2 xadvance=14 page=0\n");
    RefPtr<LabelBMFont> label = LabelBMFont::create();
    label->setFntFile("fonts/a.fnt");
    label->setString("12");
    EXPECT_EQ(label->getContentSize(), Size(15, 10));  // 7 - 1 + 9
    label->setString("1\n121");
    // The longer line sets the width, 7 - 1 + 9 + 7 = 22, and two lines of 10 set the height.
    EXPECT_EQ(label->getContentSize(), Size(22, 20));
    label->setFntFile("fonts/b.fnt");  // '2' is not in this font
    // The text is laid out again with the new font's line height: two lines of 20.
    EXPECT_EQ(label->getContentSize().height, 40);
    {
        LogCapture log;
        // A font that can't be loaded is logged and the one in use stays, so the label keeps its
        // text visible.
        label->setFntFile("fonts/none.fnt");
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(label->getFntFile(), "fonts/b.fnt");
    }
    label->setFntFile("fonts/a.fnt");
    label->setString("1");
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(10, 10);
    label->setColor(Color3B(255, 0, 0));
    Image shot = frame(label.get());
    EXPECT_COLOR(at(shot, 12, 14), kRed);  // glyph 6 x 8, its top 1 below the line top
    // The line's top is at y 20 and the glyph begins 1 below it, so y 19 to 20 is an empty row.
    EXPECT_COLOR(at(shot, 12, 19.5f), kBlack);
    // The lone 1 advances 7 in a block 22 wide, so it starts 7.5 in, at x 17.5. That makes x 20
    // red and x 12 black in the top line, while in the bottom line x 12 is inside the first 1.
    label->setString("1\n121");  // the short top line sits centred over the long one
    shot = frame(label.get());
    EXPECT_COLOR(at(shot, 20, 25), kRed);
    EXPECT_COLOR(at(shot, 12, 25), kBlack);
    EXPECT_COLOR(at(shot, 12, 15), kRed);
}

TEST_F(NodeDrawingTest, SystemLabelSizesAfterSetStringAndDrawsItsColour) {
    RefPtr<LabelTTF> label = LabelTTF::create("A", "DroidSans", 24);
    const Size one = label->getContentSize();
    // Real glyph sizes depend on the font and how it is rasterised, so these checks compare sizes
    // with each other or with loose bounds.
    EXPECT_GT(one.width, 5);
    EXPECT_GT(one.height, 20);
    label->setString("AAAA");
    EXPECT_GT(label->getContentSize().width, 3 * one.width);
    label->setString("A\nA");
    EXPECT_NEAR(label->getContentSize().height, 2 * one.height, 1);
    // Fixed dimensions replace the measured size, whatever the text needs.
    label->setDimensions(Size(50, 40));
    EXPECT_EQ(label->getContentSize(), Size(50, 40));

    // Block characters fill their cells with solid colour, so counting clearly green pixels works
    // without knowing the glyph's exact outline.
    RefPtr<LabelTTF> big = LabelTTF::create("\xE2\x96\x88\xE2\x96\x88", "DroidSans-Bold", 40);  // two full blocks
    big->setFontFillColor(Color3B(0, 255, 0));
    big->setPosition(32, 32);
    Image shot = frame(big.get());
    int green = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (pixelAt(shot, x, y).g > 200 && pixelAt(shot, x, y).r < 50) ++green;
    EXPECT_GT(green, 100);
}

TEST_F(NodeDrawingTest, SystemLabelShadowFallsBelowRightOfTheText) {
    RefPtr<Node> root = Node::create();
    // The background is white because a black shadow could not be seen on the fixture's black
    // screen.
    root->addChild(LayerColor::create(kWhite));
    LabelTTF* label = LabelTTF::create("\xE2\x96\x88", "DroidSans", 30);  // a full block
    label->setFontFillColor(Color3B(0, 255, 0));
    label->setPosition(28, 36);
    root->addChild(label);
    // The text's extent in image rows and columns (y down).
    const Image plain = frame(root.get());
    // Starting from -1 lets the assertion below notice that no text pixel was found. White also
    // has high green, so the scan demands low red as well.
    int right = -1, bottom = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (pixelAt(plain, x, y).g > 200 && pixelAt(plain, x, y).r < 50) {
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    ASSERT_GT(right, 0);
    // The edges must stay under 58 so that a shadow 5 further right and down still fits into the
    // 64 pixels.
    ASSERT_LT(right, 58);
    ASSERT_LT(bottom, 58);
    // Taken before the shadow is switched on, to prove that the black found later at this point
    // comes from the shadow.
    EXPECT_COLOR(pixelAt(plain, right + 3, bottom + 3), kWhite);
    // Design y grows upwards, so -5 moves the shadow down. Moved by 5, it covers the point 3 past
    // the text's corner.
    label->enableShadow(Size(5, -5), 1, 1);  // the UI kit's style: right and down
    const Image shadowed = frame(root.get());
    EXPECT_COLOR(pixelAt(shadowed, right + 3, bottom + 3), kBlack);
    EXPECT_COLOR(pixelAt(shadowed, right - 2, bottom - 2), kGreen);  // the text stays on top
}

TEST_F(NodeDrawingTest, ParticlesRunOutAndRemoveThemselves) {
    writeFile("res-default/particleEffect/burst.plist",
              "<plist><dict><key>maxParticles</key><integer>20</integer><key>duration</key><real>0.2</real>"
              "<key>particleLifespan</key><real>0.3</real><key>speed</key><real>60</real>"
              "<key>angleVariance</key><real>180</real><key>startParticleSize</key><real>6</real>"
              "<key>textureFileName</key><string>missing.png</string></dict></plist>");
    Scene* scene = Scene::create();
    ParticleSystem* p = nullptr;
    {
        LogCapture log;  // the missing texture is named once, then a dot stands in
        // A missing texture doesn't stop the system from being made, unlike the missing
        // description file at the end, which gives null.
        p = ParticleSystem::create("res-default/particleEffect/burst.plist");
        ASSERT_TRUE(p);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // Holds the system after it takes itself out of the scene. Without this reference the checks
    // on its parent and count could read a deleted object.
    RefPtr<ParticleSystem> keep = p;
    p->setAutoRemoveOnFinish(true);
    p->setPosition(32, 32);
    scene->addChild(p);
    Director::shared().runWithScene(scene);
    // 6 frames are 0.1 s, inside the 0.2 s during which particles are sent out. All that are alive
    // go out in one draw call.
    run(6);
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_EQ(renderer->getDrawCallsLastFrame(), 1);
    // The last particle is born by 0.2 s and lives 0.3 s, so all are gone after about 30 frames.
    // 66 frames leave time for the removal too.
    run(60);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(p->getParticleCount(), 0u);
    {
        LogCapture log;
        EXPECT_EQ(ParticleSystem::create("res-default/particleEffect/none.plist"), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(NodeDrawingTest, AnimateShowsEachFrameInTurn) {
    Image page = solidImage(4, 2, kRed);
    fill(page, 2, 0, 2, 2, kBlue);
    Texture* t = TextureCache::shared().addImage(page, "anim");
    SpriteFrameCache::shared().addSpriteFrame(new SpriteFrame(t, Rect(0, 0, 2, 2)), "bomb0.png");
    SpriteFrameCache::shared().addSpriteFrame(new SpriteFrame(t, Rect(2, 0, 2, 2)), "bomb1.png");
    // A new frame starts with one reference held by its creator, and the cache adds its own.
    // Releasing the first leaves the cache as owner, so clearing the cache in TearDown frees the
    // frames.
    SpriteFrameCache::shared().spriteFrameByName("bomb0.png")->release();
    SpriteFrameCache::shared().spriteFrameByName("bomb1.png")->release();
    Scene* scene = Scene::create();
    Sprite* s = Sprite::createWithSpriteFrameName("bomb0.png");
    s->setScale(8);
    s->setPosition(32, 32);
    scene->addChild(s);
    // The pattern is filled with 0 and 1, and the 0.5 s is the length of the whole animation, so
    // each of the two frames gets 0.25 s.
    Animation* anim = Animation::createWithFramePattern("bomb%d.png", 2, 0.5f);
    EXPECT_FLOAT_EQ(anim->getDelayPerUnit(), 0.25f);
    s->runAction(Animate::create(anim));
    Director::shared().runWithScene(scene);
    Image shot = run(3);
    EXPECT_COLOR(at(shot, 32, 32), kRed);
    // 3 frames are 0.05 s, within the first picture. 23 frames are about 0.38 s, within the second
    // and before the animation ends at 0.5 s.
    shot = run(20);
    EXPECT_COLOR(at(shot, 32, 32), kBlue);
}

TEST_F(NodeDrawingTest, FadeTransitionDarkensThroughTheMiddle) {
    Scene* a = Scene::create();
    a->addChild(LayerColor::create(kRed));
    RefPtr<Scene> b = Scene::create();  // kept across the frames before it is shown
    b->addChild(LayerColor::create(kGreen));
    Director::shared().runWithScene(a);
    Image shot = run(2);
    EXPECT_COLOR(at(shot, 32, 32), kRed);
    Director::shared().replaceScene(TransitionFade::create(0.4f, b.get()));
    // The fade lasts 24 frames: the old scene darkens for 12 and the new one brightens for 12.
    // After 6 the red should be near 128, and the bounds are wide enough for a frame's difference.
    shot = run(6);  // a quarter through: red, half covered by black
    const Color4B quarter = at(shot, 32, 32);
    EXPECT_GT(quarter.r, 60);
    EXPECT_LT(quarter.r, 200);
    shot = run(7);  // the middle: almost all black
    // 13 frames lie just past the middle, where a little of either scene may show, so red and
    // green are added up.
    EXPECT_LT(at(shot, 32, 32).r + at(shot, 32, 32).g, 60);
    // 33 frames are well past the 24 of the fade, so the new scene must be shown with no darkening
    // left.
    shot = run(20);
    EXPECT_COLOR(at(shot, 32, 32), kGreen);
}
