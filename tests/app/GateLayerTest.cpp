/*
 * Plays the map page as a player would: its corner and side buttons, the stage buttons on the
 * scrolling map, the first-time guides and the views opened over it. The fixtures build on one
 * another, from opening the map, through changing the stage data, to waiting for guides. Tests
 * change the shared stage and player data and then refresh or rebuild the map, because its widgets
 * show what the data held when they were last refreshed. Results are read from widget state, the
 * current page id, recorded sounds and screenshot pixels. A guide on the map takes the taps meant
 * for what lies under it, so tests that are not about guides remove them first.
 */
#include "app/GateHardLayer.h"
#include "app/GateLayer.h"
#include "app/RoleGuide.h"
#include "app/StageButton.h"
#include "meta/AchievePanel.h"
#include "meta/MainBarPanel.h"
#include "meta/MainBarCoin.h"
#include "meta/MainBarHp.h"
#include "meta/MainDigEggView.h"
#include "meta/MainDigTimeView.h"
#include "engine/render/TableView.h"
#include "stage/StageMgr.h"
#include "engine/core/Scene.h"
#include "support/GameFixture.h"
#include "engine/render/SpriteBatchNode.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseSprite.h"

#include <json/reader.h>

#include <algorithm>
#include <memory>
#include <utility>
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"

namespace {

// Looks at direct children only and keeps their order; types derived from T match too. The result
// is a separate list of plain pointers, so a caller may remove the nodes while looping over it,
// but must not use a pointer once its node is gone.
template <class T>
std::vector<T*> childrenOf(eng::Node* node) {
    std::vector<T*> out;
    for (eng::Node* child : node->getChildren()) {
        if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
    }
    return out;
}

} // namespace

class GateLayerTest : public GameFixture {
protected:
    void settle() { seconds(0.6f); }
    GateLayer* map() { return SceneMgr::shared().getGatePage(); }
    void openMap(int width = 1280, int height = 720) {
        openPage(GatePage, width, height);
        // Gives the buttons time to slide in, since positions read earlier would be those of the
        // movement.
        seconds(1.0f);
        // A failed ASSERT leaves just this helper; the calling test carries on.
        ASSERT_NE(map(), nullptr);
    }
    /// Removes the first-time guides, as a player who has seen them has none.
    void dropGuides() {
        for (RoleGuide* guide : childrenOf<RoleGuide>(map())) guide->removeFromParent();
    }
    void tapButton(BaseButton* button) {
        tap(BaseNode::absCenterWorldPos(*button));
        seconds(0.4f);
    }
};

TEST_F(GateLayerTest, TheSideAndCornerButtonsSlideToTheirPlacesInEveryScreenClass) {
    struct Case {
        int width, height;
        float iconScale, bottomScale, margin;
    };
    for (const Case& c : {Case{960, 640, 1.0f, 0.7f, 2}, Case{1280, 720, 1.2f, 0.85f, 4},
                          Case{1024, 768, 1.2f, 0.85f, 4}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        openMap(c.width, c.height);
        dropGuides();
        const float w = static_cast<float>(c.width), hWin = static_cast<float>(c.height);
        BaseButton* achieve = map()->getAchieveBtn();
        BaseButton* egg = map()->getEggBtn();
        const eng::Size icon = achieve->getContentSize() * c.iconScale;
        // The height left after four icons and the fixed 80 and 112 is split into five equal gaps.
        // With icons 60 high on a 720 screen that is (720 - 240 - 192) / 5 = 57.6. Counting up
        // from 112, the first icon's centre is one gap and half an icon higher, the second's two
        // gaps and one and a half icons. The icon size is already scaled here.
        const float d = (hWin - 4 * icon.height - 80 - 112) / 5;
        EXPECT_FLOAT_EQ(achieve->getScale(), c.iconScale);
        EXPECT_EQ(achieve->getPosition(), eng::Vec2(c.margin + icon.width / 2, icon.height / 2 + d + 112));
        EXPECT_EQ(egg->getPosition(), eng::Vec2(c.margin + icon.width / 2, icon.height * 1.5f + 2 * d + 112));
        const eng::Size back = map()->getBackBtn()->getContentSize() * c.bottomScale;
        EXPECT_EQ(map()->getBackBtn()->getPosition(), eng::Vec2(back.width / 2 + 4, back.height / 2 + 4));
        const eng::Size hard = map()->getHardBtn()->getContentSize() * c.bottomScale;
        EXPECT_EQ(map()->getHardBtn()->getPosition(), eng::Vec2(w - hard.width / 2 - 4, hard.height / 2 + 4));
        // Nothing of them overlaps another.
        const eng::Rect boxes[] = {achieve->getBoundingBox(), egg->getBoundingBox(),
                                   map()->getBackBtn()->getBoundingBox(), map()->getHardBtn()->getBoundingBox()};
        // Starting j at i + 1 compares each of the six pairs once and no box with itself.
        for (int i = 0; i < 4; ++i) {
            for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << i << " " << j;
        }
        save(shot(), "gate-" + std::to_string(c.width) + ".png");
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        stopGame();
    }
}

TEST_F(GateLayerTest, ANewPlayerIsWelcomedByAGuideThatWaitsForItsTap) {
    openMap();
    std::vector<RoleGuide*> guides = childrenOf<RoleGuide>(map());
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_TRUE(guides[0]->getTouchFullScreen());
    EXPECT_EQ(guides[0]->getLocalZOrder(), GateLayer::kOverlayZ);
    EXPECT_EQ(guides[0]->getMsgLabel()->getString(), LangUtils::shared().getText("guideGateWel1"));
    // The difficulty button under it does not react.
    tapButton(map()->getHardBtn());
    settle();
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePage);
}

TEST_F(GateLayerTest, BackLeavesForTheTitleAndTheDifficultyButtonOpensTheChooser) {
    openMap();
    dropGuides();
    tapButton(map()->getHardBtn());
    settle();
    ASSERT_EQ(SceneMgr::shared().getCurrentPageId(), GateHardPage);
    tapButton(SceneMgr::shared().getGateHardPage()->getBackBtn());
    settle();
    ASSERT_EQ(SceneMgr::shared().getCurrentPageId(), GatePage);
    tapButton(map()->getBackBtn());
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), LoadingPage);
    // The map page is released on the way to the title, so map() must not be followed after this
    // tap.
    EXPECT_EQ(SceneMgr::shared().getGatePage(), nullptr);
}

// --- stage buttons ------------------------------------------------------------------------

namespace {

// What a stage button looks like on screen, kept apart from its status so that the drawing is
// checked and not just the state behind it.
enum class Look { Orange, Green, Red, Grey, Other };

/// The stage pictures by their face colour: current orange, passed green, boss red, locked grey.
Look lookAt(const eng::Image& image, const eng::Vec2& at) {
    const uint8_t* p = image.pixel(static_cast<int>(at.x), image.height - 1 - static_cast<int>(at.y));
    const int r = p[0], g = p[1], b = p[2];
    // The four colour ranges do not overlap, so the order of the checks does not matter: (150,
    // 150, 150) is grey, (230, 150, 40) orange, (90, 190, 60) green and (210, 60, 50) red. A dark
    // neutral pixel, such as that of an outline, falls through to Other.
    if (std::abs(r - g) < 24 && std::abs(g - b) < 24 && r > 110) return Look::Grey;
    if (r > 200 && g > 120 && g < 215 && b < 120) return Look::Orange;
    if (g > r + 30 && g > b + 30) return Look::Green;
    if (r > 170 && g < 120 && b < 120) return Look::Red;
    return Look::Other;
}

// Gives failure messages a colour word where an enum value would be hard to read.
const char* name(Look look) {
    switch (look) {
    case Look::Orange: return "orange";
    case Look::Green: return "green";
    case Look::Red: return "red";
    case Look::Grey: return "grey";
    default: return "other";
    }
}

Json::Value parse(const std::string& text) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value doc;
    std::string errors;
    // A parse error is reported with the reader's own text but does not stop the test; the
    // document is returned as far as it was filled.
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &doc, &errors)) << errors;
    return doc;
}

} // namespace

// Adds access to the stage buttons and the data behind them. Indexes count from 0 throughout, so
// button(11) is the one numbered 12.
class GateStagesTest : public GateLayerTest {
protected:
    StageMgr& stages() { return StageMgr::shared(); }
    // The index is not checked, and the pointer lasts no longer than the current map, so it is
    // fetched afresh after rebuildMap().
    StageButton* button(int k) { return map()->getStageBtns()[static_cast<std::size_t>(k)]; }
    eng::Vec2 centre(int k) { return BaseNode::absCenterWorldPos(*button(k)); }
    /// A point on the button's face, clear of its number and lock.
    eng::Vec2 face(int k) { return centre(k) - eng::Vec2(0, button(k)->getContentSize().height * 0.3f); }

    /// Opens stages up to `open` (stage k passed with k % 3 + 1 stars) and refreshes the map.
    void openStages(int open) {
        // Starts at the number of stages already open, so a stage that has a record is not
        // unlocked again. For a fresh player and open = 12 this unlocks indexes 1 to 11.
        for (int k = stages().getStageRecordMax(); k < open; ++k) stages().unlockStage(k);
        // Stops one short of the last open stage. That one gets no stars, which is what leaves it
        // as the current stage while those before it count as passed.
        for (int k = 0; k + 1 < open; ++k) {
            StageRecord record;
            record.setStageNum(k);
            // Stars run 1, 2, 3, 1 and so on; index 10, for instance, gets 10 % 3 + 1 = 2.
            record.setStars(k % 3 + 1);
            stages().updateGateRecord(record);
        }
        // The buttons do not follow the data by themselves, so the refresh comes after the last
        // record is written.
        map()->refreshGateBtns();
    }
    /// The map built again from the stage data as it is now.
    void rebuildMap() {
        // The old page has to be dropped first, otherwise running the page would show the existing
        // map with its old buttons.
        SceneMgr::shared().resetGatePage();
        SceneMgr::shared().runGatePage();
        seconds(1.0f);
        dropGuides();
    }
    void expectLook(const eng::Image& image, int k, Look look) {
        // One side is a std::string, so the words are compared and not the addresses of two
        // literals.
        EXPECT_EQ(name(lookAt(image, face(k))), std::string(name(look))) << "stage " << k + 1;
    }
};

TEST_F(GateStagesTest, AFreshPlayerSeesStageOneCurrentAndTheRestLockedWithTheMapAtItsFoot) {
    openMap();
    dropGuides();
    ASSERT_EQ(map()->getStageBtns().size(), 80u);
    EXPECT_EQ(stages().getStageRecordMax(), 1);
    EXPECT_EQ(button(0)->getStatus(), StageButton::Current);
    // Stops at the first wrong button instead of reporting up to 79 failures.
    for (int k = 1; k < 80; ++k) ASSERT_EQ(button(k)->getStatus(), StageButton::Locked) << k;
    // Stage one lies below mid-height: the map stays as low as it goes.
    EXPECT_EQ(map()->getMapView()->getContentOffset(), eng::Vec2(0, 0));
    EXPECT_EQ(button(0)->getNumLabel()->getString(), "1");
    EXPECT_EQ(button(1)->getNumLabel()->getString(), "");

    const eng::Image image = shot();
    save(image, "stages-fresh.png");
    expectLook(image, 0, Look::Orange);
    expectLook(image, 1, Look::Grey);
    expectLook(image, 4, Look::Red); // stage 5, a boss
    expectLook(image, 5, Look::Grey);
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

TEST_F(GateStagesTest, TwelveOpenStagesShowElevenPassedWithStarsAndTheTwelfthCurrentAtMidHeight) {
    openMap();
    dropGuides();
    openStages(12);
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(button(k)->getStatus(), StageButton::Passed) << k;
        EXPECT_EQ(button(k)->getStarCount(), k % 3 + 1) << k;
    }
    EXPECT_EQ(button(11)->getStatus(), StageButton::Current);
    EXPECT_EQ(button(12)->getStatus(), StageButton::Locked);
    // 360 is half of the 720 design height: the refresh has scrolled the map to bring the current
    // stage there.
    EXPECT_FLOAT_EQ(centre(11).y, 360);

    // Lets some frames pass after the refresh, so the screenshot shows the scrolled map.
    seconds(0.1f);
    const eng::Image image = shot();
    save(image, "stages-12.png");
    expectLook(image, 10, Look::Green);
    expectLook(image, 9, Look::Green); // a passed boss shows as passed
    expectLook(image, 11, Look::Orange);
    expectLook(image, 12, Look::Grey);
    expectLook(image, 14, Look::Red);
    // Stage 11's stars hang below it: the first two gold, the third not.
    const eng::Rect stars = button(10)->getStars()->getBoundingBox();
    auto goldAround = [&](float dx) {
        // The star row's box is in the button's coordinates, so the sample point is shifted by dx
        // there and then converted to the screen.
        const eng::Vec2 at = button(10)->convertToWorldSpace(eng::Vec2(stars.getMidX() + dx, stars.getMidY()));
        int gold = 0;
        // Samples a square of 17 by 17, or 289 pixels, around the point. A gold star has to fill
        // more than 40 of them; fewer than 10 still counts as not gold, which leaves room for
        // edges.
        for (int y = -8; y <= 8; ++y) {
            for (int x = -8; x <= 8; ++x) {
                const uint8_t* p = image.pixel(static_cast<int>(at.x) + x, image.height - 1 - static_cast<int>(at.y) - y);
                gold += p[0] > 200 && p[1] > 140 && p[2] < 110;
            }
        }
        return gold;
    };
    EXPECT_GT(goldAround(-30), 40);
    EXPECT_GT(goldAround(0), 40);
    EXPECT_LT(goldAround(30), 10);
}

TEST_F(GateStagesTest, EachStatusShowsItsOwnPartsAndBossesTheirOwnPicture) {
    openMap();
    dropGuides();
    struct Case {
        int status;
        bool boss;
        int stars;
        const char* image;
        const char* number;
        bool lock, marker, starsShown;
    };
    // The rows show which parts depend on what. A current stage hides its stars even with a count
    // of 2, a passed boss is drawn like any passed stage, and a boss not yet passed has neither
    // number nor lock, because its picture stands in for both. A passed stage with 0 stars hides
    // the row.
    const Case cases[] = {
        {StageButton::Current, false, 2, "stageOn.png", "3", false, true, false},
        {StageButton::Current, true, 0, "stageBoss.png", "", false, true, false},
        {StageButton::Passed, false, 2, "stagePassed.png", "3", false, false, true},
        {StageButton::Passed, true, 0, "stagePassed.png", "3", false, false, false},
        {StageButton::Locked, false, 0, "stageLock.png", "", true, false, false},
        {StageButton::Locked, true, 0, "stageBoss.png", "", false, false, false},
    };
    // One button goes through all the rows, so each refresh also has to undo what the row before
    // it showed. Its index is 2, hence the number 3.
    StageButton* b = button(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + (c.boss ? " boss" : ""));
        b->setStatus(c.status);
        b->setBoss(c.boss);
        b->setStarCount(c.stars);
        b->refreshUI();
        EXPECT_EQ(b->getStageImageName(), c.image);
        EXPECT_EQ(b->getNumLabel()->getString(), c.number);
        EXPECT_EQ(b->getLockFlag()->isVisible(), c.lock);
        EXPECT_EQ(b->getMarker()->isVisible(), c.marker);
        EXPECT_EQ(b->getStars()->isVisible(), c.starsShown);
        // The button takes the size of its picture, which differs between kinds of stage; points
        // derived from the content size, as in face(), rely on this.
        EXPECT_EQ(b->getContentSize(), b->getStageImage()->getContentSize());
    }
    // 7 is none of the three statuses; it has to end in a log entry.
    b->setStatus(7);
    b->refreshUI();
    EXPECT_TRUE(log.contains("StageButton updateElementVisible unknow status!7"));
}

TEST_F(GateStagesTest, TheFirstStageWithItsStarsAndTheLastStageShowWholeOnEveryScreenClass) {
    for (const auto& [width, height] : {std::pair{960, 640}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        openMap(width, height);
        dropGuides();
        // Two open stages make stage one passed with one star. That is needed for its star row to
        // be visible, while the map still rests at its foot.
        openStages(2);
        seconds(0.1f);
        // At the map's foot: stage one and the stars hung below it clear the bottom edge.
        ASSERT_EQ(map()->getMapView()->getContentOffset(), eng::Vec2(0, 0));
        ASSERT_TRUE(button(0)->getStars()->isVisible());
        const eng::Rect stars = button(0)->getStars()->getBoundingBox();
        const eng::Vec2 starsFoot = button(0)->convertToWorldSpace(eng::Vec2(stars.getMidX(), stars.getMinY()));
        const eng::Vec2 buttonFoot = button(0)->convertToWorldSpace(eng::Vec2::ZERO);
        EXPECT_GE(starsFoot.y, 0);
        EXPECT_GE(buttonFoot.y, 0);

        // At the map's top: the last stage, a boss, stands wholly below the bars.
        eng::TableView* view = map()->getMapView();
        // How far the map can scroll: a content 5760 high in a view of 720 leaves 5040. The offset
        // is negative because the content moves down to bring its top into view.
        const float top = view->getContainer()->getContentSize().height - view->getViewSize().height;
        view->setContentOffset(eng::Vec2(0, -top));
        // Buttons are shown and hidden as pages come into view, so a frame has to run before the
        // last one is looked at.
        frames(1);
        StageButton* last = button(79);
        ASSERT_TRUE(last->isVisible());
        const eng::Vec2 head = last->convertToWorldSpace(eng::Vec2(0, last->getContentSize().height));
        float barsFoot = static_cast<float>(height);
        for (eng::Node* bar : {static_cast<eng::Node*>(map()->getBarPanel()->getBarHp()),
                               static_cast<eng::Node*>(map()->getBarPanel()->getBarCoin())}) {
            const eng::Rect box = bar->getBoundingBox();
            // A bar's box is in its parent's coordinates and is converted through that parent.
            // Taking the smaller value keeps the lower foot of the two bars, the stricter limit
            // for the button.
            barsFoot = std::min(barsFoot, bar->getParent()->convertToWorldSpace(eng::Vec2(0, box.getMinY())).y);
        }
        EXPECT_LE(head.y, barsFoot);
        save(shot(), "stages-top-" + std::to_string(width) + ".png");
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        stopGame();
    }
}

TEST_F(GateStagesTest, AMapBuiltButNotOnScreenTakesNoTapsFromTheMapShown) {
    openMap();
    dropGuides();
    // Built and never shown, as a page replaced in the frame that made it:
    // its widgets are registered, and asked first, but off screen.
    eng::RefPtr<GateLayer> hidden = GateLayer::create();
    ASSERT_TRUE(hidden);
    ASSERT_FALSE(hidden->isRunning());
    hidden->getStageBtns()[0]->setClickPriority(1);
    hidden->getBackBtn()->setClickPriority(1);
    hidden->getBarPanel()->getBarCoin()->setClickPriority(1);

    // A press on the coin bar shows on the bar on screen only.
    MainBarCoin* coins = map()->getBarPanel()->getBarCoin();
    // A queued touch is handled during the next frame, so a frame has to run before the pressed
    // state is read.
    touches().queueTouch(Phase::Began, BaseNode::absCenterWorldPos(*coins));
    frames(1);
    EXPECT_TRUE(coins->isPressed());
    EXPECT_FALSE(hidden->getBarPanel()->getBarCoin()->isPressed());
    // Ends the press before the next tap, so that the tap on stage one begins without a finger
    // already down.
    touches().queueTouch(Phase::Cancelled, BaseNode::absCenterWorldPos(*coins));
    frames(1);

    // Stage one on screen takes its tap and opens the prop screen.
    tap(face(0));
    seconds(0.6f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePropPage);
    EXPECT_FALSE(hidden->getStageBtns()[0]->getDoClick());
    EXPECT_FALSE(hidden->getBackBtn()->isReleasePending());
}

TEST_F(GateStagesTest, ScrollingShowsThePageInViewAndHidesThePagesOutOfIt) {
    openMap();
    dropGuides();
    const float page = 720;
    // Three pages of 720 put the content at -2160, so the fourth page, indexes 30 to 39, fills the
    // view.
    map()->getMapView()->setContentOffset(eng::Vec2(0, -3 * page));
    frames(1);
    for (int k = 0; k < 80; ++k) {
        const int onPage = k / 10;
        // Pages 2 and 4 touch the edges of the view, so either state is accepted for them. Pages
        // further off have to be hidden.
        if (onPage == 3) {
            EXPECT_TRUE(button(k)->isVisible()) << k;
        } else if (onPage < 2 || onPage > 4) {
            EXPECT_FALSE(button(k)->isVisible()) << k;
        }
    }
    const eng::Image image = shot();
    save(image, "stages-page4.png");
    // Stage 31 (entry 0 of the fourth page) where the first page had stage 1.
    const StageBtnInfo& info = stages().getStageBtnInfo(30);
    // The sum is the button's height on the whole map; taking off the scroll of 3 * 720 = 2160
    // gives its height on the screen.
    EXPECT_FLOAT_EQ(centre(30).y, info.getY() + info.getOffsetY() - 3 * page);
    expectLook(image, 30, Look::Grey);
    expectLook(image, 34, Look::Red);
}

TEST_F(GateStagesTest, ALockedStageDoesNothingAndAnOpenOneOpensThePropScreenOnce) {
    openMap();
    dropGuides();
    openStages(12);
    seconds(0.1f);
    // Empties the recorded effects, so the check after the locked stage's tap proves that it made
    // no sound.
    effects();
    tap(centre(12));
    seconds(0.6f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePage);
    EXPECT_TRUE(effects().empty());

    tap(centre(11));
    // The ban begins with the tap itself, while the page changes only after the button's pop. The
    // checks up to the wait below fall into that gap.
    EXPECT_TRUE(map()->isClickBan());
    EXPECT_EQ(stages().getPlayingStageNum(), 11);
    // A second tap while it pops lands on the ban.
    tap(centre(3));
    EXPECT_EQ(stages().getPlayingStageNum(), 11);
    EXPECT_EQ(effects(), std::vector<std::string>{"playEffect sound/btnClick.wav"});
    seconds(0.4f);
    EXPECT_FALSE(map()->isClickBan());
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePropPage);
}

TEST_F(GateStagesTest, APassedStageCanBePlayedAgain) {
    openMap();
    dropGuides();
    openStages(12);
    seconds(0.1f);
    tap(centre(10));
    seconds(0.5f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePropPage);
    EXPECT_EQ(stages().getPlayingStageNum(), 10);
}

TEST_F(GateStagesTest, DraggingTheMapFromAStageButtonDoesNotChooseIt) {
    openMap();
    dropGuides();
    openStages(12);
    seconds(0.1f);
    // Kept from before the drag, since the button moves along with the map and centre(11) changes
    // on the way.
    const eng::Vec2 at = centre(11);
    touches().queueTouch(Phase::Began, at);
    frames(1);
    for (int i = 1; i <= 6; ++i) {
        // Six steps of 12 take the finger 72 units up, one frame to a step, so that the moves
        // arrive as a drag and not as one jump.
        touches().queueTouch(Phase::Moved, at + eng::Vec2(0, 12.0f * i));
        frames(1);
    }
    // Back onto the button it started on.
    touches().queueTouch(Phase::Moved, centre(11));
    frames(1);
    // The finger is lifted over the button, so position alone would make this a click; the drag in
    // between is what has to rule it out.
    touches().queueTouch(Phase::Ended, centre(11));
    frames(1);
    seconds(0.6f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePage);
    EXPECT_FALSE(map()->isClickBan());
}

TEST_F(GateStagesTest, ButtonsFillPagesByTheEntriesOfTheButtonDocument) {
    openMap();
    // Six buttons a page: 48 stages, stage 13 on the third page.
    std::string doc = "{";
    // Builds entries under the keys "0" to "5", the first at (200, 80), the second at (350, 180)
    // and so on. The comma goes before each entry except the first, which keeps the text valid
    // JSON.
    for (int i = 0; i < 6; ++i)
        doc += (i ? ",\"" : "\"") + std::to_string(i) + "\":{\"posX\":" + std::to_string(200 + 150 * i) +
               ",\"posY\":" + std::to_string(80 + 100 * i) + "}";
    doc += "}";
    // The old stage data goes before the new button document is read. Stage one is then opened
    // again, and the map is rebuilt last because its 80 buttons belong to the earlier document.
    stages().clear();
    ASSERT_TRUE(stages().loadBtns(parse(doc)));
    stages().unlockStage(0);
    rebuildMap();
    ASSERT_EQ(map()->getStageBtns().size(), 48u);
    // With six buttons a page, indexes 12 to 17 form the third page, two pages of 720 up. Indexes
    // 36 to 47 are the last two pages, well out of view.
    map()->getMapView()->setContentOffset(eng::Vec2(0, -2 * 720.0f));
    frames(1);
    for (int k = 12; k < 18; ++k) EXPECT_TRUE(button(k)->isVisible()) << k;
    for (int k = 36; k < 48; ++k) EXPECT_FALSE(button(k)->isVisible()) << k;
    // Index 12 is entry 0 of its page (12 % 6 = 0), so with its page at the foot of the view it
    // stands at that entry's posY of 80.
    EXPECT_FLOAT_EQ(centre(12).y, 80);
}

TEST_F(GateStagesTest, AMapItemWithoutItsThreeMovesIsLeftOutAndTheOthersFloat) {
    openMap();
    // Item 0 has two moves and is refused. Item 1 has three, the last with a time but no offsets,
    // which then count as 0. Offsets are measured from the item's own place and do not add up:
    // from 200 it goes to 210, then 190, then back to 200.
    const std::string doc = R"({
        "0": {"name": "gateDecoStar.png", "pos0X": 300, "pos0Y": 200,
              "moveAction": {"0": {"time": 1, "posX": 0, "posY": 10}, "1": {"time": 1, "posX": 0, "posY": -10}}},
        "1": {"name": "gateDecoStar.png", "pos0X": 600, "pos0Y": 200,
              "moveAction": {"0": {"time": 1, "posX": 0, "posY": 10}, "1": {"time": 1, "posX": 0, "posY": -10},
                             "2": {"time": 1}}}
    })";
    // Loading adds to the items already there, so the old count is also the index of the one new
    // item accepted.
    const std::size_t before = stages().getMapInfos().size();
    ASSERT_TRUE(stages().loadMapInfos(parse(doc)));
    rebuildMap();
    const auto& items = map()->getItemBatch()->getChildren();
    ASSERT_EQ(items.size(), before + 1);
    eng::Node* floating = items[before];
    // Up 10, down to 10 below its place, back: always over the same x.
    float low = 1e9f, high = -1e9f;
    // Thirty samples 0.1 s apart cover 3 s, the full round of three one-second moves, so both
    // turning points are passed. The tolerance below allows for a sample that falls just beside a
    // turning point.
    for (int i = 0; i < 30; ++i) {
        seconds(0.1f);
        EXPECT_FLOAT_EQ(floating->getPositionX(), 600);
        low = std::min(low, floating->getPositionY());
        high = std::max(high, floating->getPositionY());
    }
    EXPECT_NEAR(high, 210, 1.5f);
    EXPECT_NEAR(low, 190, 1.5f);
}

// --- guides and badges --------------------------------------------------------------------

class GateGuidesTest : public GateStagesTest {
protected:
    std::vector<RoleGuide*> guides() { return childrenOf<RoleGuide>(map()); }
    /// The one guide on the map, once it takes taps.
    RoleGuide* loadedGuide() {
        // A guide takes no taps until it has loaded, so the wait comes before the check and before
        // any tap the caller makes.
        seconds(1.5f);
        const std::vector<RoleGuide*> all = guides();
        EXPECT_EQ(all.size(), 1u);
        // ASSERT cannot be used in a function that returns a value, so a wrong count is reported
        // above and null is returned for the caller to assert on.
        if (all.size() != 1) return nullptr;
        EXPECT_TRUE(all[0]->isLoaded());
        return all[0];
    }
    bool showsGuide(const char* key) {
        for (RoleGuide* guide : guides()) {
            // Compares with the text looked up by key, so the check holds in whichever language
            // the game runs.
            if (guide->getMsgLabel()->getString() == LangUtils::shared().getText(key)) return true;
        }
        return false;
    }
};

TEST_F(GateGuidesTest, TheWelcomeGuidePointsAtStageOneAndTappingItThereOpensStageOne) {
    openMap();
    ASSERT_TRUE(showsGuide("guideGateWel1"));
    ASSERT_NE(loadedGuide(), nullptr);
    // The first guide goes away on a tap anywhere. The pointer that follows it accepts a tap just
    // at its target.
    tap(eng::Vec2(1000, 600));
    RoleGuide* pointer = loadedGuide();
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(pointer->getOnlyIndicator());
    // The indicator's rectangle is worked out from the button's world position and size, then
    // widened: a button 100 wide gets a rectangle 140 wide.
    const eng::Vec2 corner = BaseNode::absWorldPos(*button(0));
    const eng::Size size = button(0)->getContentSize();
    EXPECT_EQ(pointer->getDestRect(), RoleGuide::indicatorRectFor(corner, size));
    EXPECT_FLOAT_EQ(pointer->getDestRect().size.width, 1.4f * size.width);

    // Away from stage one nothing happens, not even on the difficulty button.
    tap(BaseNode::absCenterWorldPos(*map()->getHardBtn()));
    seconds(0.6f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePage);
    EXPECT_EQ(guides().size(), 1u);

    tap(centre(0));
    // The guide is gone as soon as the tap is handled, while the prop screen opens after the
    // button's pop, hence the wait after this check.
    EXPECT_TRUE(guides().empty());
    seconds(0.5f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePropPage);
    EXPECT_EQ(stages().getPlayingStageNum(), 0);
}

TEST_F(GateGuidesTest, ReachingStageTenShowsTheDifficultyGuideOnceLeadingToTheChooser) {
    openMap();
    dropGuides();
    // 9 is one below the limit. The guide is decided on when the map is entered, so each value
    // needs a trip to the chooser and back before it shows.
    ResMgr::shared().setMaxReachStage(9);
    tapButton(map()->getHardBtn());
    settle();
    tapButton(SceneMgr::shared().getGateHardPage()->getBackBtn());
    settle();
    EXPECT_FALSE(showsGuide("guideGateHard"));

    ResMgr::shared().setMaxReachStage(10);
    tapButton(map()->getHardBtn());
    settle();
    tapButton(SceneMgr::shared().getGateHardPage()->getBackBtn());
    ASSERT_TRUE(showsGuide("guideGateHard"));
    ASSERT_NE(loadedGuide(), nullptr);
    tap(eng::Vec2(1000, 600));
    RoleGuide* pointer = loadedGuide();
    ASSERT_NE(pointer, nullptr);
    // Checks the target before tapping it: the same point has to pass through the pointer and
    // reach the difficulty button.
    EXPECT_TRUE(pointer->getDestRect().containsPoint(BaseNode::absCenterWorldPos(*map()->getHardBtn())));
    tap(BaseNode::absCenterWorldPos(*map()->getHardBtn()));
    settle();
    ASSERT_EQ(SceneMgr::shared().getCurrentPageId(), GateHardPage);

    // Never again: not on the next entry, nor in the next game.
    tapButton(SceneMgr::shared().getGateHardPage()->getBackBtn());
    settle();
    EXPECT_TRUE(guides().empty());
    // A new game on the same stored data shows that the guide is remembered as seen beyond this
    // run.
    stopGame();
    openMap();
    EXPECT_FALSE(showsGuide("guideGateHard"));
}

TEST_F(GateGuidesTest, TheSideButtonsCarryABadgeOnlyWhenThereIsSomethingToCollect) {
    openMap();
    dropGuides();
    // Sets both sources of a badge to nothing first, so that the starting data of a new player
    // cannot decide the result.
    ResMgr::shared().getUserEggInfo().setStock(0);
    for (AchieveInfo& info : ResMgr::shared().getAchieveItemInfos()) info.setCompleted(false);
    map()->refreshEggBtn();
    map()->refreshAchieveBtn();
    EXPECT_FALSE(map()->getEggBtn()->getHasNew());
    EXPECT_FALSE(map()->getAchieveBtn()->getHasNew());

    ResMgr::shared().getUserEggInfo().setStock(1);
    ASSERT_FALSE(ResMgr::shared().getAchieveItemInfos().empty());
    // Just the last achievement is completed, so a search that gave up after the first entries
    // would miss it.
    ResMgr::shared().getAchieveItemInfos().back().setCompleted(true);
    // This time the refresh goes through SceneMgr, which has to pass it on to the map on show.
    SceneMgr::shared().refreshEggBtn();
    SceneMgr::shared().refreshAchieveBtn();
    // Stops here on failure, because the badge is dereferenced below and should exist only when
    // there is something new.
    ASSERT_TRUE(map()->getEggBtn()->getHasNew());
    EXPECT_TRUE(map()->getAchieveBtn()->getHasNew());
    EXPECT_TRUE(map()->getEggBtn()->getNewBadge()->isVisible());
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

TEST_F(GateLayerTest, TheIconButtonsOpenTheirViewsOverTheMap) {
    struct Case {
        int stock;
        const char* view;
    };
    for (const Case& c : {Case{0, "count-down"}, Case{1, "egg"}}) {
        SCOPED_TRACE(c.view);
        openMap();
        dropGuides();
        // Set with the map already open, so the view is chosen from the stock at the time of the
        // tap: 0 gives the count-down, 1 the egg.
        ResMgr::shared().getUserEggInfo().setStock(c.stock);
        tapButton(map()->getEggBtn());
        const bool egg = !childrenOf<MainDigEggView>(map()).empty();
        const bool countDown = !childrenOf<MainDigTimeView>(map()).empty();
        EXPECT_EQ(egg, c.stock == 1);
        EXPECT_EQ(countDown, c.stock == 0);
        // Closed as a player closes it: the count-down holds its page until then.
        for (MainDigTimeView* view : childrenOf<MainDigTimeView>(map())) view->removeFromParent();
        stopGame();
    }
    openMap();
    dropGuides();
    tapButton(map()->getAchieveBtn());
    eng::Node* panel = map()->getChildByTag(GateLayer::kAchievePanelTag);
    // The cast gives null both when no child carries the tag and when the child is of another
    // type, so one check covers both.
    ASSERT_NE(dynamic_cast<AchievePanel*>(panel), nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), GateLayer::kOverlayZ);
    // Refreshes while the panel is open, the case in which there is a panel to update.
    map()->refreshAchievePanel();
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}
