// Draws a screen from the baked assets (when they are built) to check that
// every atlas, font and particle description reads without a complaint, and
// writes the picture for a person to look at.

#include "sdl/SdlFixture.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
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

#include <filesystem>

using namespace eng;

namespace {

// Runs each test on a 1280 by 720 screen with the real renderer and the baked assets as the search
// path. Design and pixel sizes are equal, so one design unit is one pixel.
class ShowcaseTest : public testsupport::SdlFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp is called, so that it finds these sizes and not its defaults.
        pixelW = designW = 1280;
        pixelH = designH = 720;
        SdlFixture::SetUp();
        // The skip returns from SetUp at once and the test body does not run, but TearDown still
        // does, so it has to work when the director was never set up.
        if (!std::filesystem::is_directory(std::string(PAIRLINK_TEST_ASSETS) + "/res-default")) {
            GTEST_SKIP() << "assets not baked";
        }
        FileUtils::shared().setSearchPaths({PAIRLINK_TEST_ASSETS});
        Director::shared().reset();
        Director::shared().setDesignResolution(1280, 720);
        Director::shared().setRenderer(renderer.get());
        SceneDrawer::install();
    }
    void TearDown() override {
        // The director was handed a plain pointer to the fixture's renderer, so it is reset before
        // the base class tears down. The pool and the frame cache are emptied in between, while
        // the renderer is still there.
        Director::shared().reset();
        AutoreleasePool::shared().clear();
        SpriteFrameCache::shared().removeAll();
        SdlFixture::TearDown();
    }
};

} // namespace

// Loads each description with the reader that fits it: a .plist under a particleEffect folder as a
// particle system, other .plist files as atlases, and .fnt files as bitmap fonts. The capture
// opens first, so a complaint from any of these loads counts.
TEST_F(ShowcaseTest, EveryBakedDescriptionReadsWithoutALogLine) {
    LogCapture log;
    const std::string root = PAIRLINK_TEST_ASSETS;
    int atlases = 0, fonts = 0, effects = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root + "/res-default")) {
        // Drops the root and the slash after it, leaving a name relative to the search path, such
        // as "res-default/buttons.plist".
        const std::string rel = e.path().string().substr(root.size() + 1);
        if (e.path().extension() != ".plist") continue;
        if (rel.find("particleEffect/") != std::string::npos) {
            RefPtr<ParticleSystem> p = ParticleSystem::create(rel);
            EXPECT_TRUE(p) << rel;
            if (p) {
                // Getting the default texture would mean that the effect's own picture was not
                // used, even though the description itself was read.
                EXPECT_NE(p->getTexture(), ParticleSystem::defaultTexture()) << rel;
            }
            ++effects;
        } else {
            SpriteFrameCache::shared().addSpriteFramesWithFile(rel);
            EXPECT_TRUE(SpriteFrameCache::shared().isLoaded(rel)) << rel;
            ++atlases;
        }
    }
    for (const auto& e : std::filesystem::directory_iterator(root + "/fonts")) {
        if (e.path().extension() != ".fnt") continue;
        RefPtr<LabelBMFont> label = LabelBMFont::create("0123", "fonts/" + e.path().filename().string());
        EXPECT_GT(label->getContentSize().height, 0) << e.path();
        ++fonts;
    }
    // front() is evaluated only when the check fails, so it is never called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // Without these lower bounds the test would also pass on folders that hold no descriptions at
    // all.
    EXPECT_GT(atlases, 10);
    EXPECT_GT(fonts, 10);
    EXPECT_GE(effects, 5);
}

// Puts one of each kind of node into a scene, runs it for a few frames and saves the last picture.
// The checks cover the lookups, the particle count and the saving; how the nodes look is left to
// the eye.
TEST_F(ShowcaseTest, ScreenOfEveryDrawingNode) {
    // Frames are looked up by name in the shared cache further down, so the atlases have to be
    // loaded before any sprite is made from a frame name.
    for (const char* atlas : {"res-default/battlePage-DyRes.plist", "res-default/buttons.plist",
                              "res-default/battlePage.plist", "res-default/mainPage.plist"}) {
        SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);
    }
    RefPtr<Scene> scene = Scene::create();
    Sprite* bg = Sprite::create("res-default/mainBg/mainBg.jpg");
    bg->setPosition(640, 360);
    scene->addChild(bg);

    // A batch draws from a single texture, taken here from the first icon's frame; the cells and
    // icons added to it must come from that same atlas.
    SpriteFrame* first = SpriteFrameCache::shared().spriteFrameByName("block/block0.png");
    ASSERT_TRUE(first);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(first->getTexture(), 650);
    // Ten cells to a row: i = 9 ends the first row at (900, 560) and i = 10 starts the second at
    // (90, 450).
    for (int i = 0; i < 19; ++i) {
        Sprite* cell = Sprite::createWithSpriteFrameName("block/blockBgUnSelected.png");
        cell->setPosition(90.0f + static_cast<float>(i % 10) * 90, 560.0f - static_cast<float>(i / 10) * 110);
        Sprite* icon = Sprite::createWithSpriteFrameName("block/block" + std::to_string(i) + ".png");
        // A child's position is relative to its parent's lower left corner, so half the cell's
        // size centres the icon.
        icon->setPosition(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
        cell->addChild(icon);
        // The first row gets order 7 and the second 6, so the upper row is drawn over the lower
        // where they overlap.
        batch->addChild(cell, 7 - i / 10);
    }
    scene->addChild(batch);

    // The rectangle is the middle part that stretches; the corners around it keep their size when
    // the box grows to 600 by 200.
    Scale9Sprite* box = Scale9Sprite::create("res-default/guide/roleMsg.png", Rect(50, 50, 10, 10));
    box->setPreferredSize(Size(600, 200));
    box->setPosition(400, 160);
    scene->addChild(box);
    LabelTTF* text = LabelTTF::create("开始游戏 Start the game\n第二行 second line", "DroidSans", 28, Size(560, 156),
                                      TextHAlignment::Left);
    text->setFontFillColor(Color3B(52, 34, 17));
    text->setPosition(400, 160);
    scene->addChild(text);
    LabelTTF* title = LabelTTF::create("关卡 Stage 12", "DroidSans-Bold", 42);
    title->setFontFillColor(Color3B(254, 240, 210));
    title->enableShadow(Size(1, -1), 1, 1);
    title->setPosition(1000, 660);
    scene->addChild(title);

    LabelBMFont* score = LabelBMFont::create("1234567", "fonts/battleClockNum.fnt");
    score->setPosition(1000, 580);
    scene->addChild(score);

    // This sprite is the mask and not a visible child, which is why a second sprite of the same
    // frame is added below as the face. Mask pixels with alpha under the 0.05 threshold let
    // nothing through.
    Sprite* button = Sprite::createWithSpriteFrameName("button/blueHBtn.png");
    ClippingNode* clip = ClippingNode::create(button);
    clip->setAlphaThreshold(0.05f);
    clip->setContentSize(button->getContentSize());
    button->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    clip->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    clip->setPosition(1000, 420);
    Sprite* face = Sprite::createWithSpriteFrameName("button/blueHBtn.png");
    face->setPosition(button->getPosition());
    clip->addChild(face, 1);
    // The tilted strip starts 100 below the button and is 400 tall, so it sticks out of the button
    // and shows whether the clip cuts it.
    LayerColor* spark = LayerColor::create(Color4B(255, 255, 255, 160), 40, 400);
    spark->setRotation(20);
    spark->setPosition(button->getContentSize().width / 2, -100);
    clip->addChild(spark, 2);
    scene->addChild(clip);

    SpriteFrame* border = SpriteFrameCache::shared().spriteFrameByName("clockBar/clockBorder.png");
    SpriteFrame* fill = SpriteFrameCache::shared().spriteFrameByName("clockBar/clockProgress.png");
    ASSERT_TRUE(border && fill);
    // The middle part spans the full height, so only the width stretches, and the ends keep their
    // shape at 278 wide.
    Scale9Sprite* frame = Scale9Sprite::createWithSpriteFrame(border, Rect(30, 0, 10, border->getOriginalSize().height));
    frame->setPreferredSize(Size(278, frame->getOriginalSize().height));
    frame->setPosition(1000, 300);
    scene->addChild(frame);
    Scale9Sprite* bar = Scale9Sprite::createWithSpriteFrame(fill, Rect(30, 0, 10, fill->getOriginalSize().height));
    bar->setPreferredSize(Size(235, bar->getOriginalSize().height));
    // Anchored at its lower left corner and left at position zero, the bar covers the 235 wide
    // texture exactly; a centred anchor would push part of it outside.
    bar->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    RenderTexture* rt = RenderTexture::create(235, static_cast<int>(bar->getOriginalSize().height));
    // The bar is never added to the scene: it is drawn once into the texture between begin and
    // end, and the timer shows that picture.
    rt->beginWithClear(0, 0, 0, 0);
    rt->render(bar);
    rt->end();
    Sprite* picture = Sprite::createWithTexture(rt->getTexture());
    picture->setFlipY(true);
    ProgressTimer* timer = ProgressTimer::create(picture);
    timer->setMidpoint(Vec2(0, 1));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(60);
    timer->setPosition(1000, 300);
    scene->addChild(timer);

    ParticleSystem* burst = ParticleSystem::create("res-default/particleEffect/battleBlockElimEffect.plist");
    ASSERT_TRUE(burst);
    burst->setPosition(640, 300);
    scene->addChild(burst);

    Director::shared().runWithScene(scene.get());
    Image shot;
    // Twelve steps of 1/60 make 0.2 seconds, which gives the burst time to emit. Each pass
    // overwrites the picture, so the last one is saved.
    for (int i = 0; i < 12; ++i) {
        renderer->beginFrame();
        Director::shared().mainLoop(1.0f / 60);
        renderer->endFrame(&shot);
    }
    EXPECT_GT(burst->getParticleCount(), 0u);
    ASSERT_TRUE(platform->decoder().savePng(shot, std::string(PAIRLINK_BINARY_DIR) + "/render-showcase.png"));
}
