/*
 * Drives the difficulty chooser with taps and checks its layout, its drawn check mark and what
 * becomes of the choice. The chooser is reached from the map page, so leaving it has a map to
 * return to. Tap points and the areas searched for the mark are worked out from the live items,
 * and the mark is judged both by the selected index and by green pixels in a screenshot. Page
 * changes and button bounces take time, so game time has to run on after each before the result is
 * read.
 */
#include "app/GateHardLayer.h"
#include "app/GateLayer.h"
#include "support/GameFixture.h"
#include "ui/BaseButton.h"

namespace {

/// Whether the check mark's green shows in a rectangle of design coordinates.
bool showsGreen(const eng::Image& image, const eng::Rect& rect) {
    int green = 0;
    for (int y = static_cast<int>(rect.getMinY()); y < static_cast<int>(rect.getMaxY()); ++y) {
        for (int x = static_cast<int>(rect.getMinX()); x < static_cast<int>(rect.getMaxX()); ++x) {
            // Image rows count down from the top while design y counts up from the bottom: on a
            // 720-high image, y = 0 reads row 719. The rectangle is not clipped here, so it has to
            // lie on the screen.
            const uint8_t* p = image.pixel(x, image.height - 1 - y);
            // A pixel counts when its green is bright and leads both red and blue by more than 40:
            // (100, 180, 90) counts, while white and pale yellow do not.
            green += p[1] > 120 && p[1] > p[0] + 40 && p[1] > p[2] + 40;
        }
    }
    // More than 30 such pixels are asked for, so a few stray ones do not pass for the mark.
    return green > 30;
}

} // namespace

class GateHardLayerTest : public GameFixture {
protected:
    void settle() { seconds(0.6f); }
    GateHardLayer* chooser() { return SceneMgr::shared().getGateHardPage(); }
    eng::Vec2 itemCentre(int type) {
        return BaseNode::absCenterWorldPos(*chooser()->getHardItems()[static_cast<std::size_t>(type)]);
    }
    /// Where the check mark of an item shows, in design coordinates.
    eng::Rect markArea(int type) {
        eng::Node* item = chooser()->getHardItems()[static_cast<std::size_t>(type)];
        // The bounding box is in the item's own coordinates, so its origin is converted through
        // the item. The size is taken over as it is, which holds while the item is drawn unscaled.
        const eng::Rect box = item->getChildByTag(GateHardLayer::kCheckMarkTag)->getBoundingBox();
        return eng::Rect(item->convertToWorldSpace(box.origin), box.size);
    }
    /// The chooser as a player reaches it: from the map on show.
    void openChooser(int width = 1280, int height = 720) {
        openPage(GatePage, width, height);
        seconds(0.6f);
        SceneMgr::shared().runGateHardPage();
        settle();
    }
    void tapButton(BaseButton* button) {
        tap(BaseNode::absCenterWorldPos(*button));
        seconds(0.4f); // the click comes once the bounce is over
    }
};

TEST_F(GateHardLayerTest, TheItemsSitInDifficultyOrderAroundTheMiddleInEveryScreenClass) {
    struct Case {
        int width, height;
        float gap;
    };
    for (const Case& c : {Case{960, 640, 15}, Case{1280, 720, 30}, Case{1024, 768, 30}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        openChooser(c.width, c.height);
        ASSERT_NE(chooser(), nullptr);
        const float half = static_cast<float>(c.height) / 2, h = GateHardLayer::kItemHeight;
        // The four rows are centred as one block with type 0 on top. At 720 high with a gap of 30
        // the bottoms are 405 + h, 375, 345 - h and 315 - 2h, which leaves half a gap on either
        // side of the middle line at 360.
        const float bottoms[] = {half + h + 1.5f * c.gap, half + 0.5f * c.gap, half - h - 0.5f * c.gap,
                                 half - 2 * h - 1.5f * c.gap};
        for (int type = 0; type < 4; ++type) {
            const eng::Rect box = chooser()->getHardItems()[static_cast<std::size_t>(type)]->getBoundingBox();
            EXPECT_FLOAT_EQ(box.getMinY(), bottoms[type]);
            EXPECT_FLOAT_EQ(box.getMidX(), static_cast<float>(c.width) / 2);
        }
        const eng::Image image = shot();
        save(image, "hard-" + std::to_string(c.width) + ".png");
        // A fresh player plays Normal: its mark alone is shown.
        EXPECT_TRUE(showsGreen(image, markArea(0)));
        for (int type = 1; type < 4; ++type) EXPECT_FALSE(showsGreen(image, markArea(type))) << type;
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        // Ends this game so that the next case can open one at its own screen size.
        stopGame();
    }
}

TEST_F(GateHardLayerTest, TappingAnItemMovesTheCheckMarkWithAClick) {
    openChooser();
    // Drops the effects recorded while the pages opened, so the comparison below sees just this
    // tap's click.
    effects();
    tap(itemCentre(2));
    EXPECT_EQ(chooser()->getSelected(), 2);
    EXPECT_EQ(effects(), std::vector<std::string>{"playEffect sound/btnClick.wav"});
    const eng::Image image = shot();
    EXPECT_TRUE(showsGreen(image, markArea(2)));
    EXPECT_FALSE(showsGreen(image, markArea(0)));
}

TEST_F(GateHardLayerTest, OkStoresADifferentDifficultyAndReturnsToTheMap) {
    openChooser();
    tap(itemCentre(3));
    tapButton(chooser()->getOkBtn());
    settle();
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePage);
    // The chooser is gone once the map is back, so chooser() gives null from here until it is run
    // again.
    EXPECT_EQ(SceneMgr::shared().getGateHardPage(), nullptr);
    EXPECT_EQ(ResMgr::shared().getPlayingStageHard(), 3);
    // Stored, not only in memory.
    stopGame();
    openPage(GatePage);
    EXPECT_EQ(ResMgr::shared().getPlayingStageHard(), 3);
}

TEST_F(GateHardLayerTest, BackAndOkOnTheSameDifficultyLeaveItAsItWas) {
    openChooser();
    tap(itemCentre(1));
    tapButton(chooser()->getBackBtn());
    settle();
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePage);
    // Back drops the choice: item 1 was selected, yet the stored difficulty is still the fresh
    // player's 0.
    EXPECT_EQ(ResMgr::shared().getPlayingStageHard(), 0);

    SceneMgr::shared().runGateHardPage();
    settle();
    GateLayer* map = SceneMgr::shared().getGatePage();
    tapButton(chooser()->getOkBtn());
    settle();
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePage);
    // The same pointer means the map was kept, not rebuilt, when OK changed nothing.
    EXPECT_EQ(SceneMgr::shared().getGatePage(), map);
    EXPECT_EQ(ResMgr::shared().getPlayingStageHard(), 0);
}

TEST_F(GateHardLayerTest, AnUnknownDifficultyIsLoggedAndGivesAnItemWithoutItsPicture) {
    openChooser();
    // The items use types 0 to 3, so 4 is the first value past them.
    BaseNode* item = chooser()->genHardItem(4);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(log.contains("GateHardLayer genHardItem error!! hardType = 4"));
    // The check box and the hidden mark only.
    EXPECT_EQ(item->getChildren().size(), 2u);
    EXPECT_NE(item->getChildByTag(GateHardLayer::kCheckMarkTag), nullptr);
}
