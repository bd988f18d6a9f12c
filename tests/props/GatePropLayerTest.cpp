// The stage prop screen in the whole game: laid out in every screen class
// with the stage's props and targets, Start for one life, Back, and the
// first-time guide due there.

#include "app/GateLayer.h"
#include "app/PageOpener.h"
#include "app/RoleGuide.h"
#include "battle/screen/GateTargetPanel.h"
#include "data/ResMgr.h"
#include "props/GatePropItem.h"
#include "props/GatePropLayer.h"
#include "props/GatePropPanel.h"
#include "props/PropItemTypes.h"
#include "screen/GateBoardFixture.h"
#include "stage/StageMgr.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseSprite.h"

namespace {

// A node's bounding box is given in its parent's space, so two opposite corners are taken to world
// space through the parent and the box is rebuilt from them. The node must have a parent, and the
// result fits it only while nothing above it is rotated.
eng::Rect worldBox(const eng::Node* node)
{
    const eng::Rect box = node->getBoundingBox();
    const eng::Vec2 a = node->getParent()->convertToWorldSpace(box.origin);
    const eng::Vec2 b = node->getParent()->convertToWorldSpace(eng::Vec2(box.getMaxX(), box.getMaxY()));
    return eng::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

} // namespace

class GatePropLayerTest : public GateBoardFixture {
protected:
    // Gives null once the page has been left, so fetch it anew after any page change.
    GatePropLayer* propPage() { return SceneMgr::shared().getGatePropPage(); }
    // Stages count from 0 here, so 7 opens the stage shown as 8. The ASSERT at the end leaves only
    // this helper: a test goes on after it even when the page did not open.
    void openProps(int stage, bool seen = true, int width = 1280, int height = 720)
    {
        PageOpener::Request request;
        request.pageId = GatePropPage;
        request.stage = stage;
        request.hard = 0;
        request.guidesSeen = seen;
        startGame(width, height, request);
        ASSERT_NE(propPage(), nullptr);
    }
    void tapNode(eng::Node* node) { tap(BaseNode::absCenterWorldPos(*node)); }
};

TEST_F(GatePropLayerTest, TheScreenIsLaidOutInEveryScreenClassWithNothingOverlappingOrCut)
{
    // Three window shapes: 16:9, 3:2 and 4:3.
    const struct {
        int width, height;
    } sizes[] = {{1280, 720}, {960, 640}, {1024, 768}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.width);
        guidesSeen = true;
        openProps(7, true, s.width, s.height);
        // The stock changes after the page has been built, so the panel is reset to show the new
        // count on its badge.
        ResMgr::shared().incPropItem(GateRelayout, 3);
        propPage()->resetPropPanel();
        // Read back from the store instead of taken as 3, so the check holds whatever the player
        // owned before.
        const std::string relayouts = std::to_string(storedProps(GateRelayout));
        seconds(1.0f);
        const eng::Image image = shot();
        save(image, "gate-prop-" + std::to_string(s.width) + ".png");
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        const eng::Rect window(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
        const eng::Rect targets = worldBox(propPage()->getTargetPanel());
        const eng::Rect start = worldBox(propPage()->getStartBtn());
        const eng::Rect back = worldBox(propPage()->getBackBtn());
        const eng::Rect panel = worldBox(propPage()->getPropPanel());
        // One unit of slack on every side absorbs rounding in the conversion to world space.
        for (const eng::Rect& r : {targets, start, back, panel}) {
            EXPECT_GE(r.getMinX(), window.getMinX() - 1);
            EXPECT_LE(r.getMaxX(), window.getMaxX() + 1);
            EXPECT_GE(r.getMinY(), window.getMinY() - 1);
            EXPECT_LE(r.getMaxY(), window.getMaxY() + 1);
        }
        EXPECT_FALSE(targets.intersectsRect(start));
        EXPECT_FALSE(start.intersectsRect(back));
        EXPECT_FALSE(panel.intersectsRect(targets));
        EXPECT_FALSE(panel.intersectsRect(start));
        // The thunder stage's target tile and message.
        EXPECT_EQ(propPage()->getTargetPanel()->getTargetItems().size(), 1u);
        EXPECT_EQ(propPage()->getTargetPanel()->getTargetMsg(), LangUtils::shared().getText("gateTargetMsg0"));
        EXPECT_EQ(ResMgr::shared().getGameSubMode(), Thunder);
        const auto& tiles = propPage()->getPropPanel()->getItems();
        ASSERT_EQ(tiles.size(), 4u);
        // GateTip + i works because the four stage props have consecutive values in tile order.
        // Index 1 is GateRelayout, the one stocked above, and the other three badges must read 0.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(tiles[static_cast<size_t>(i)]->getPropType(), GateTip + i);
            EXPECT_EQ(tiles[static_cast<size_t>(i)]->getBadgeLabel()->getString(), i == 1 ? relayouts : "0");
            EXPECT_EQ(tiles[static_cast<size_t>(i)]->getFootLabel()->getString(),
                LangUtils::shared().getText("gatePropChoose"));
        }
        // The game is stopped at the end of each round because openProps starts a new one at the
        // next size.
        stopGame();
    }
}

TEST_F(GatePropLayerTest, TheTitleNamesTheStageAndABossStageEndsWithTheBossText)
{
    LangUtils& lang = LangUtils::shared();
    openProps(4);
    // Stage 4 is shown as 5, and two spaces part the number from the boss text. Without the boss
    // flag, stage 0 gives just the stage word and 1.
    const std::string boss = lang.getText("stage") + " 5  " + lang.getText("stageBoss");
    EXPECT_EQ(GatePropPanel::titleText(4, true), boss);
    EXPECT_EQ(propPage()->getPropPanel()->getTitle()->getString(), boss);
    EXPECT_EQ(GatePropPanel::titleText(0, false), lang.getText("stage") + " 1");
    EXPECT_EQ(propPage()->getPropPanel()->getHardLabel()->getString(), lang.getText("gateDspNormal"));
    EXPECT_EQ(ResMgr::shared().getGameSubMode(), Classic);
}

TEST_F(GatePropLayerTest, StartSpendsOneLifeAndNoCoinsAndOpensTheStagesBattle)
{
    openProps(7);
    seconds(1.0f);
    // Both amounts are taken just before the tap, so the checks below measure what Start alone
    // changed.
    const int lives = ResMgr::shared().getHpInfo().getHpNum();
    const int coins = ResMgr::shared().getCoinTotalNum();
    tapNode(propPage()->getStartBtn());
    seconds(2.0f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GateThunderBattlePage);
    EXPECT_EQ(ResMgr::shared().getHpInfo().getHpNum(), lives - 1);
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), coins);
    EXPECT_EQ(SceneMgr::shared().getGatePropPage(), nullptr) << "the page is reset when left";
}

TEST_F(GatePropLayerTest, WithoutALifeStartDoesNothingAndBackReturnsToTheMap)
{
    openProps(1);
    seconds(1.0f);
    // Lives are spent one at a time until not even one is left, so the test doesn't depend on how
    // many a player starts with.
    while (ResMgr::shared().hasHpNum(1))
        ResMgr::shared().costHp(1);
    tapNode(propPage()->getStartBtn());
    seconds(2.0f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePropPage);
    // A refused Start must not leave taps blocked, or the Back tap that follows would be lost.
    EXPECT_FALSE(propPage()->isClickBan());
    tapNode(propPage()->getBackBtn());
    seconds(1.0f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePage);
}

TEST_F(GatePropLayerTest, ANewPlayersGuidePointsAtStartAndPressesIt)
{
    openProps(0, false);
    seconds(1.0f);
    std::vector<RoleGuide*> guides = childrenOf<RoleGuide>(propPage());
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_TRUE(guides[0]->getOnlyIndicator());
    // A copy in world coordinates, so it stays usable for the tap below whatever the page does in
    // between.
    const eng::Rect start = worldBox(propPage()->getStartBtn());
    EXPECT_TRUE(guides[0]->getDestRect().containsPoint(eng::Vec2(start.getMidX(), start.getMidY())));
    seconds(1.5f);
    // The tap goes to a point on the screen, not to the button, so it meets the guide lying over
    // Start first.
    tap(eng::Vec2(start.getMidX(), start.getMidY()));
    seconds(2.0f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GateClassicBattlePage) << "the guide presses Start";
}

TEST_F(GatePropLayerTest, AfterTheWelcomeTheRoundsAndBossGuidesComeOnceEachOneAVisit)
{
    // Stage 5 (from 0: 4) is the first stage of two rounds and the first boss.
    const char* const visits[] = {"guideGateRounds", "guideGateBoss", nullptr};
    // This first run only prepares the save: the welcome is marked as seen and flushed before the
    // game stops, so the later starts find it stored and go on to the next guides.
    openProps(4, false);
    ResMgr::shared().setGuideGateWel(true);
    ResMgr::shared().flushUserInfo();
    stopGame();
    // Each visit is a full start and stop of the game, so the order of the guides can come only
    // from what was stored. The null entry stands for the third visit, where no guide is left to
    // show.
    for (const char* text : visits) {
        SCOPED_TRACE(text ? text : "none");
        openProps(4, false);
        seconds(1.0f);
        std::vector<RoleGuide*> guides = childrenOf<RoleGuide>(propPage());
        if (!text) {
            EXPECT_TRUE(guides.empty());
        } else {
            ASSERT_EQ(guides.size(), 1u);
            EXPECT_EQ(guides[0]->getMsgLabel()->getString(), LangUtils::shared().getText(text));
        }
        // Leaving at once: the guide counts as seen once shown.
        stopGame();
    }
}
