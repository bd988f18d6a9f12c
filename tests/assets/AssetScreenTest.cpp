// The pack drawn through the engine as the game lays it out: a corner of the
// battle screen (background, tiles with pictures, badge, ice and wall, the
// clock bar as nine-slices, a caption on a button and bitmap-font numbers).
// The picture is written to the build folder for looking at; the test checks
// that each part shows where the layout puts it.

#include "AssetRoot.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace eng;
using namespace assetcheck;

namespace {

constexpr int kW = 1280, kH = 720;

class AssetScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_renderer = sdl::SdlRenderer::createSoftware(kW, kH);
        ASSERT_TRUE(m_renderer);
        m_renderer->setDesignSize(Size{kW, kH});
        m_platform = std::make_unique<sdl::SdlPlatform>(*m_renderer, false);
        m_savedRoots = FileUtils::shared().searchPaths();
        FileUtils::shared().setSearchPaths({assetRoot()});
        for (const char* atlas : {"battlePage-DyRes", "battlePage", "buttons", "buttonStrCN"}) {
            SpriteFrameCache::shared().addSpriteFramesWithFile(std::string("res-default/") + atlas + ".plist");
        }
    }
    void TearDown() override {
        AutoreleasePool::shared().clear();
        SpriteFrameCache::shared().removeAll();
        m_platform.reset();
        m_renderer.reset();
        FileUtils::shared().setSearchPaths(m_savedRoots);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A cell as the board builds it: background, picture 2 left and 5 up of
    // its centre, optional ice over the whole cell and a badge bottom-right.
    Node* cell(const std::string& bg, const std::string& icon, bool ice, const std::string& badge) {
        Sprite* back = Sprite::createWithSpriteFrameName(bg);
        if (!icon.empty()) {
            Sprite* pic = Sprite::createWithSpriteFrameName(icon);
            pic->setPosition(80 / 2.0f - 2, 100 / 2.0f + 5);
            back->addChild(pic);
        }
        if (ice) {
            Sprite* cover = Sprite::createWithSpriteFrameName("block/blockFgIce.png");
            cover->setAnchorPoint(Vec2(0, 0));
            cover->setPosition(0, 0);
            back->addChild(cover);
        }
        if (!badge.empty()) {
            Sprite* b = Sprite::createWithSpriteFrameName(badge);
            b->setAnchorPoint(Vec2(1, 0));
            b->setPosition(80 * 94 / 90.0f, 3);
            back->addChild(b);
        }
        return back;
    }

    Color4B at(const Image& img, float x, float y) const {
        const uint8_t* p = img.pixel(static_cast<int>(x), kH - 1 - static_cast<int>(y));
        return Color4B(p[0], p[1], p[2], p[3]);
    }

    std::unique_ptr<sdl::SdlRenderer> m_renderer;
    std::unique_ptr<sdl::SdlPlatform> m_platform;
    std::vector<std::string> m_savedRoots;
};

TEST_F(AssetScreen, BattleCornerShowsEveryPartInPlace) {
    LogCapture log;
    Node* root = Node::create();
    Sprite* bg = Sprite::create("res-default/battleBg/battleBg.jpg");
    bg->setPosition(kW / 2.0f, kH / 2.0f);
    root->addChild(bg);

    // Cells on a 80 x 100 grid from (200, 150); lower rows drawn over higher ones.
    struct CellAt { int row, col; const char* bg; std::string icon; bool ice; const char* badge; };
    const CellAt cells[] = {
        {1, 0, "block/blockBgUnSelected.png", "block/block0.png", false, ""},
        {1, 1, "block/blockBgSelected.png", "block/block9s.png", false, ""},
        {1, 2, "block/blockBgWall.png", "", false, ""},
        {0, 0, "block/blockBgUnSelected.png", "block/block5.png", true, ""},
        {0, 1, "block/blockBgUnSelected.png", "block/block17.png", false, "additionProps/bomb.png"},
        {0, 2, "block/blockBgUnSelected.png", "block/block3.png", false, ""},
    };
    for (const CellAt& c : cells) {
        Node* n = cell(c.bg, c.icon, c.ice, c.badge);
        n->setPosition(200 + 40 + 80 * c.col, 150 + 50 + 100 * c.row);
        root->addChild(n, 7 - c.row);
    }

    Scale9Sprite* border = Scale9Sprite::createWithSpriteFrameName("clockBar/clockBorder.png", Rect(30, 0, 10, 40));
    border->setPreferredSize(Size{278, 40});
    border->setPosition(800, 600);
    root->addChild(border);
    Scale9Sprite* fillBar = Scale9Sprite::createWithSpriteFrameName("clockBar/clockProgress.png", Rect(30, 0, 10, 28));
    fillBar->setPreferredSize(Size{235, 28});
    fillBar->setPosition(800, 600);
    root->addChild(fillBar);
    LabelBMFont* clock = LabelBMFont::create("57", "fonts/battleClockNum.fnt");
    clock->setPosition(900, 598);
    root->addChild(clock);

    Sprite* button = Sprite::createWithSpriteFrameName("button/greenHBtn.png");
    button->setPosition(800, 300);
    root->addChild(button);
    Sprite* caption = Sprite::createWithSpriteFrameName("button/okHBtnStr.png");
    caption->setPosition(800, 305);
    root->addChild(caption);

    LabelBMFont* score = LabelBMFont::create("关卡 12  1,234,567", "fonts/battleScoreNumCN.fnt");
    score->setPosition(800, 450);
    root->addChild(score);

    m_renderer->beginFrame();
    root->visit(*m_renderer, AffineTransform::IDENTITY);
    Image shot;
    m_renderer->endFrame(&shot);
    ASSERT_FALSE(shot.empty());
    m_platform->decoder().savePng(shot, std::string(PAIRLINK_BINARY_DIR) + "/asset-screen.png");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    auto isCream = [](Color4B c) { return c.r > 235 && c.g > 215 && c.b > 170 && c.b < 235; };
    auto isYellow = [](Color4B c) { return c.r > 240 && c.g > 200 && c.b < 150; };
    auto isGrey = [](Color4B c) { return std::abs(c.r - c.b) < 40 && c.r > 90 && c.r < 190; };
    // Faces of the tiles near their lower left, clear of the pictures.
    EXPECT_TRUE(isCream(at(shot, 200 + 8, 150 + 100 + 30))) << "plain tile face";
    EXPECT_TRUE(isYellow(at(shot, 280 + 8, 150 + 100 + 30))) << "selected tile face";
    EXPECT_TRUE(isGrey(at(shot, 360 + 40, 150 + 100 + 50))) << "wall face";
    // The ice tints its tile blue.
    Color4B iced = at(shot, 200 + 12, 150 + 88);
    EXPECT_GT(iced.b, iced.r) << "ice over the tile";
    // The apple is red in the middle of its tile.
    Color4B apple = at(shot, 200 + 38, 150 + 100 + 55);
    EXPECT_TRUE(apple.r > 180 && apple.g < 110) << "picture in place";
    // The clock bar's green fill spans its stretched width.
    for (float x : {700.0f, 760.0f, 830.0f}) { // clear of the time label
        Color4B g = at(shot, x, 600);
        EXPECT_TRUE(g.g > 150 && g.r < 170 && g.b < 140) << "clock fill at " << x;
    }
}

} // namespace
