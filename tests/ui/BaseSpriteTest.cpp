/*
 * Sprites are loaded from small PNG files written for each test and, where the picture matters,
 * drawn by a real renderer and read back pixel by pixel. The setup gives the renderer to the
 * director and the texture cache, and the teardown lets go of nodes and textures before the base
 * fixture shuts down. The tests cover loading and swapping pictures, opacity and covers, fitting
 * to the 64 × 64 window, click handlers with and without data, and a few helpers that BaseNode
 * offers for sprites and animations.
 */
#include "sdl/SdlFixture.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Animation.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "ui/BaseLayer.h"
#include "ui/BaseSprite.h"

using testsupport::pixelAt;
using testsupport::solidImage;

namespace {

const eng::Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255);

class Page : public BaseLayer {
public:
    static Page* create() { return eng::createAutoreleased<Page>(); }
    // The "plain?" variant makes a null sender show up as a mismatch in the list of calls.
    void onPlain(eng::Node* sender) { calls.push_back(sender == nullptr ? "plain?" : "plain"); }
    // Reads the int through the pointer at click time, so the variable given to setOnClicked has
    // to outlive the tap.
    void onData(eng::Node*, void* data) { calls.push_back("data " + std::to_string(*static_cast<int*>(data))); }
    std::vector<std::string> calls;
};

// Allows 3 steps per colour channel for rounding in scaling and blending. Alpha is not compared.
bool near(const eng::Color4B& a, const eng::Color4B& b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

} // namespace

class BaseSpriteTest : public testsupport::SdlFixture {
protected:
    void SetUp() override {
        // The base fixture comes first because the renderer and platform used below are its
        // members. The texture cache needs both renderer and decoder before a test loads its first
        // picture.
        SdlFixture::SetUp();
        eng::Director::shared().reset();
        eng::Director::shared().setDesignResolution(64, 64);
        eng::Director::shared().setRenderer(renderer.get());
        eng::TextureCache::shared().setRenderer(renderer.get());
        eng::TextureCache::shared().setDecoder(&platform->decoder());
        // 16 × 8: the top half red, the bottom half blue.
        eng::Image banner = solidImage(16, 8, kBlue);
        // Two different halves make a flipped picture detectable, which a single colour would not.
        testsupport::fill(banner, 0, 0, 16, 4, kRed);
        writePng("res-default/banner.png", banner);
        writePng("res-default/icon.png", solidImage(8, 8, kGreen));
    }
    void TearDown() override {
        // The order matters: the director drops its scenes, the caches drop frames and textures,
        // and the pool frees what was autoreleased, all before the renderer is taken away and the
        // base fixture tears down.
        eng::Director::shared().reset();
        eng::SpriteFrameCache::shared().removeAll();
        eng::TextureCache::shared().removeAllTextures();
        eng::AutoreleasePool::shared().clear();
        eng::TextureCache::shared().setRenderer(nullptr);
        eng::TextureCache::shared().setDecoder(nullptr);
        SdlFixture::TearDown();
    }

    // Draws one node tree without a scene or main loop and returns the pixels. The identity
    // transform makes the root's position a window position.
    eng::Image frame(eng::Node* root) {
        renderer->beginFrame();
        root->visit(*renderer, eng::AffineTransform::IDENTITY);
        eng::Image shot;
        renderer->endFrame(&shot);
        return shot;
    }
};

TEST_F(BaseSpriteTest, CreateFromFileResolvesThePathAndRemembersIt) {
    BaseSprite* sprite = BaseSprite::create("banner.png");
    ASSERT_NE(sprite, nullptr);
    // The stored name is the resolved path, not the name passed in.
    EXPECT_EQ(sprite->getSpriteImg(), "res-default/banner.png");
    EXPECT_EQ(sprite->getContentSize(), eng::Size(16, 8));
    EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getPlacer(), sprite);
}

TEST_F(BaseSpriteTest, MissingFrameNameLeavesTheSpriteUnchanged) {
    BaseSprite* sprite = BaseSprite::create("icon.png");
    eng::Texture* before = sprite->getTexture();
    // An unknown frame name is reported by the return value, and the picture and size stay as they
    // were.
    EXPECT_FALSE(sprite->setDisplayFrameByName("block/notLoaded.png"));
    EXPECT_EQ(sprite->getTexture(), before);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(8, 8));
}

TEST_F(BaseSpriteTest, OpacityReachesEveryDescendantButTheCoverKeepsItsShare) {
    BaseSprite* background = BaseSprite::create("banner.png");
    eng::Sprite* icon = eng::Sprite::create();
    eng::Node* holder = eng::Node::create();
    eng::Sprite* badge = eng::Sprite::create();
    background->addChild(icon);
    background->addChild(holder);
    holder->addChild(badge);
    background->setCover(true);
    ASSERT_NE(background->getCover(), nullptr);
    EXPECT_EQ(background->getCover()->getContentSize(), eng::Size(16, 8));
    // 30 is the cover's opacity on a fully opaque sprite, and the base for its share at other
    // opacities.
    EXPECT_EQ(background->getCover()->getOpacity(), 30);

    // The value is passed down through the holder, a plain node, to reach the badge. The cover
    // gets a share instead: 30 * 60 / 255 = 7 in whole numbers.
    background->setOpacity(60);
    EXPECT_EQ(background->getOpacity(), 60);
    EXPECT_EQ(icon->getOpacity(), 60);
    EXPECT_EQ(badge->getOpacity(), 60);
    EXPECT_EQ(badge->getDisplayedOpacity(), 60);  // set, not multiplied: no cascade
    EXPECT_EQ(background->getCover()->getOpacity(), 30 * 60 / 255);
    // The share is worked out from 30 again, not from the 7 it had become, so fading out and back
    // loses nothing.
    background->setOpacity(255);
    EXPECT_EQ(background->getCover()->getOpacity(), 30);

    background->setCover(false);
    EXPECT_EQ(background->getCover(), nullptr);
    // The icon and the holder remain; switching the cover off takes away just the cover.
    EXPECT_EQ(background->getChildrenCount(), 2u);
}

TEST_F(BaseSpriteTest, AKitSpriteInsideAnotherKeepsItsOwnCoverShare) {
    BaseSprite* outer = BaseSprite::create("banner.png");
    BaseSprite* inner = BaseSprite::create("banner.png");
    eng::Sprite* leaf = eng::Sprite::create();
    outer->addChild(inner);
    inner->addChild(leaf);
    inner->setCover(true);

    // Were the inner cover treated like any other descendant, it would become 255 here and black
    // out the picture. The inner sprite has to work out the share for its own cover.
    outer->setOpacity(255);
    EXPECT_EQ(inner->getCover()->getOpacity(), 30);
    outer->setOpacity(60);
    EXPECT_EQ(inner->getOpacity(), 60);
    EXPECT_EQ(leaf->getOpacity(), 60);
    EXPECT_EQ(inner->getCover()->getOpacity(), 30 * 60 / 255);
}

TEST_F(BaseSpriteTest, UpdateIconAndFrameFromAnotherSprite) {
    BaseSprite* sprite = BaseSprite::create("banner.png");
    sprite->updateIcon("res-default/icon.png");
    EXPECT_EQ(sprite->getContentSize(), eng::Size(8, 8));
    // Capturing starts after the successful update, so a logged line can be put down to the
    // missing file.
    eng::LogCapture log;
    sprite->updateIcon("res-default/none.png");
    EXPECT_EQ(sprite->getContentSize(), eng::Size(8, 8));
    EXPECT_FALSE(log.lines().empty());

    BaseSprite* other = BaseSprite::create("banner.png");
    EXPECT_TRUE(sprite->setDisplayFrameFrom(other));
    EXPECT_EQ(sprite->getTexture(), other->getTexture());
    EXPECT_EQ(sprite->getContentSize(), eng::Size(16, 8));
    // This test has added no sprite frame called icon.png, so the name has to be resolved as a
    // file. The explicit string picks the overload that takes a name.
    EXPECT_TRUE(sprite->setDisplayFrameFrom(std::string("icon.png")));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(8, 8));
    // A sprite created without a picture has nothing to hand over, and the call returns false.
    EXPECT_FALSE(sprite->setDisplayFrameFrom(BaseSprite::create()));
}

TEST_F(BaseSpriteTest, FitSpriteCoversTheWindow) {
    BaseSprite* sprite = BaseSprite::create("banner.png");
    sprite->fitSprite();
    // Taking the larger ratio covers both directions: the sprite becomes 128 × 64, filling the
    // height and overhanging the width.
    EXPECT_FLOAT_EQ(sprite->getScale(), 8.0f);  // max(64 / 8, 64 / 16)
}

TEST_F(BaseSpriteTest, FitClipSpriteRendersAnUprightWindowSizedPictureAndFreesTheSource) {
    BaseSprite* source = BaseSprite::create("banner.png");
    // The key is read while the source still holds its texture, since fitClipSprite drops that
    // texture from the cache and the key is needed to prove it.
    const std::string key = eng::TextureCache::shared().keyForTexture(source->getTexture());
    ASSERT_FALSE(key.empty());
    BaseSprite* fitted = source->fitClipSprite();
    ASSERT_NE(fitted, nullptr);
    // The result is a new sprite holding the 64 × 64 clipped picture. The source gives up its
    // texture and file name, so callers go on with the returned sprite.
    ASSERT_NE(fitted, source);
    EXPECT_EQ(fitted->getContentSize(), eng::Size(64, 64));
    EXPECT_TRUE(source->getSpriteImg().empty());
    EXPECT_EQ(eng::TextureCache::shared().textureForKey(key), nullptr);

    fitted->setPosition(32, 32);
    const eng::Image shot = frame(fitted);
    // When the variable holds a path, the picture is saved there for a look by eye. The cover test
    // writes to the same path, so run one of them at a time to keep its picture.
    if (const char* out = std::getenv("PAIRLINK_SHOT")) platform->decoder().savePng(shot, out);
    // Rows count from the top of the shot, so red in row 5 and blue in row 58 mean the rendered
    // picture was not turned over.
    EXPECT_TRUE(near(pixelAt(shot, 32, 5), kRed));    // top of the window
    EXPECT_TRUE(near(pixelAt(shot, 32, 58), kBlue));  // bottom
    // Here the call hands back the same sprite, so repeating it neither renders again nor frees
    // the picture in use.
    EXPECT_EQ(fitted->fitClipSprite(), fitted);       // already window-sized
}

TEST_F(BaseSpriteTest, ClickCallsThePlainThenTheDataHandler) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::shared().runWithScene(scene);
    eng::Director::shared().mainLoop(0);
    Page* page = Page::create();
    scene->addChild(page);
    BaseSprite* button = BaseSprite::create("icon.png");
    // The 8 × 8 icon spans 16 to 24 on both axes: (21, 22) hits it and (40, 40) misses.
    button->setPosition(20, 20);
    button->setCanTouch(true);
    int data = 5;
    // The data handler is set first on purpose: the expected order, plain then data, does not
    // follow the order of registration. Setting one kind also leaves the other in place.
    button->setOnClicked(page, clickDataHandler(&Page::onData), &data);
    button->setOnClicked(page, clickHandler(&Page::onPlain));
    page->addChild(button);
    eng::TouchDispatcher& touches = eng::Director::shared().getTouchDispatcher();
    touches.handleTouch(eng::TouchDispatcher::Phase::Began, eng::Vec2(21, 22));
    touches.handleTouch(eng::TouchDispatcher::Phase::Ended, eng::Vec2(21, 22));
    EXPECT_EQ(page->calls, (std::vector<std::string>{"plain", "data 5"}));
    touches.handleTouch(eng::TouchDispatcher::Phase::Began, eng::Vec2(21, 22));
    touches.handleTouch(eng::TouchDispatcher::Phase::Ended, eng::Vec2(40, 40));
    EXPECT_EQ(page->calls.size(), 2u);
}

TEST_F(BaseSpriteTest, NodeHelpersForFillsBlankFramesAndAnimations) {
    eng::Texture* texture = eng::TextureCache::shared().addImage("res-default/icon.png");
    ASSERT_NE(texture, nullptr);
    auto addFrame = [&](const std::string& name, const eng::Rect& rect) {
        auto* frame = new eng::SpriteFrame(texture, rect);
        eng::SpriteFrameCache::shared().addSpriteFrame(frame, name);
        // The cache keeps its own reference, so the one from new is given up here to avoid a leak.
        frame->release();
    };
    addFrame("blank.png", eng::Rect(0, 0, 2, 2));
    // Numbering starts at 0, matching the indexes loadAnimation puts into its %d pattern for a
    // count of 6.
    for (int i = 0; i < 6; ++i) addFrame("bomb/bomb" + std::to_string(i) + ".png", eng::Rect(0, 0, 4, 4));

    BaseNode* panel = BaseNode::create();
    panel->setContentSize(eng::Size(30, 20));
    panel->fillTest(eng::Color4F(1, 0, 0, 0.5f));
    // A second fill changes the colour without adding another child.
    panel->fillTest(eng::Color4F(0, 1, 0, 1));
    ASSERT_EQ(panel->getChildrenCount(), 1u);
    eng::Node* fill = panel->getChildren().front();
    EXPECT_EQ(fill->getContentSize(), eng::Size(30, 20));
    EXPECT_EQ(fill->getColor(), eng::Color3B(0, 255, 0));
    panel->setContentSize(eng::Size(50, 40));
    // Brings the fill to the panel's new size after the content size has changed.
    panel->updateTestBorder();
    EXPECT_EQ(fill->getContentSize(), eng::Size(50, 40));

    BaseSprite* icon = BaseSprite::create("icon.png");
    // Clearing shows the frame named blank.png, so the icon takes that frame's 2 × 2 size. The
    // frame must be in the cache beforehand.
    panel->clearSpriteFrame(icon);
    EXPECT_EQ(icon->getContentSize(), eng::Size(2, 2));

    // The last argument is the length of the whole animation: 0.48 / 6 = 0.08 per frame.
    eng::Animation* bomb = BaseNode::loadAnimation("bomb/bomb%d.png", 6, 0.48f);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->getFrames().size(), 6u);
    EXPECT_FLOAT_EQ(bomb->getDelayPerUnit(), 0.08f);
}

TEST_F(BaseSpriteTest, CoverDarkensThePicture) {
    BaseSprite* icon = BaseSprite::create("icon.png");
    icon->setScale(8);
    icon->setPosition(32, 32);
    icon->setCover(true);
    const eng::Image shot = frame(icon);
    if (const char* out = std::getenv("PAIRLINK_SHOT")) platform->decoder().savePng(shot, out);
    const eng::Color4B centre = pixelAt(shot, 32, 32);
    // A black cover at opacity 30 leaves 255 * (1 - 30 / 255) = 225 of the green and adds no red.
    EXPECT_NEAR(centre.g, 225, 3);
    EXPECT_EQ(centre.r, 0);
}
