/*
 * Runs the real game on its title screen and checks what a player would see, hear and reach from
 * there. Most tests call titleShown, which starts the game and steps its time until the menu
 * rests, then tap buttons or call their handlers and read the state back from the shared managers.
 * Time moves only when a test steps it, so the waits in seconds are part of what is checked. A
 * test that goes through several cases stops the game after each one, because the page pointers
 * and the window size belong to one run.
 */
#include "app/IntradaItem.h"
#include "app/IntradaView.h"
#include "app/LoadingLayer.h"
#include "app/MainSettingPanel.h"
#include "meta/DailyLayer.h"
#include "data/GameConfig.h"
#include "ui/BaseButton.h"
#include "ui/BaseLandDialog.h"
#include "ui/BaseSprite.h"
#include "support/GameFixture.h"

#include <algorithm>

namespace {

// Goes through world space because a node's own position is relative to its parent. The result can
// be given straight to tap, however deep the node is nested.
eng::Vec2 worldCentre(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

// Design points count up from the bottom edge, image rows count down from the top, so y is flipped
// after scaling to the picture's size. With both at 1280x720, the point (100, 0) reads column 100
// of row 719. A point on the top edge itself (y = 720) would give row -1, so callers must stay
// below it.
eng::Color4B pixelAt(const eng::Image& image, const eng::Vec2& design, const eng::Size& win) {
    const int x = static_cast<int>(design.x * image.width / win.width);
    const int y = image.height - 1 - static_cast<int>(design.y * image.height / win.height);
    const uint8_t* p = image.pixel(x, y);
    return eng::Color4B(p[0], p[1], p[2], p[3]);
}

} // namespace

class LoadingLayerTest : public GameFixture {
protected:
    // Looks the page up on each call, so it follows a restart, where a stored pointer would not.
    LoadingLayer* title() { return SceneMgr::shared().getLoadingPage(); }
    /// The title of a first run, with its menu in place.
    LoadingLayer* titleShown(int width = 1280, int height = 720) {
        startGame(width, height);
        // The first 0.6 s cover the load and the menu's own wait. The other 1.2 s let the buttons
        // finish sliding in, so their places can be measured and tapped.
        seconds(0.6f + 1.2f);
        return title();
    }
    bool musicStarted(const std::string& file) {
        const auto& calls = audio.calls();
        // rfind with position 0 matches only at the start of the entry, so this asks for a call of
        // that kind which also names the file.
        return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind("playBackgroundMusic", 0) == 0 && c.find(file) != std::string::npos;
        });
    }
};

TEST_F(LoadingLayerTest, AFirstRunLoadsAfterTheLoadingPictureThenShowsTheMenu) {
    startGame();
    // One frame is enough for the page to exist but not for the load, so the loading picture must
    // be up while the resources are still missing.
    frames(1);
    ASSERT_NE(title(), nullptr);
    EXPECT_NE(title()->getLoadingSprite(), nullptr);
    EXPECT_FALSE(ResMgr::shared().isResourceLoaded());
    EXPECT_EQ(title()->getStartBtn(), nullptr);
    seconds(0.3f);
    EXPECT_TRUE(ResMgr::shared().isResourceLoaded());
    EXPECT_TRUE(musicStarted("mainMusic"));
    EXPECT_EQ(title()->getStartBtn(), nullptr) << "the menu waits a further 0.3 s";
    seconds(0.3f);
    ASSERT_NE(title()->getStartBtn(), nullptr);
    EXPECT_EQ(title()->getLoadingSprite(), nullptr);
    EXPECT_NE(title()->getIntradaView(), nullptr);
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

TEST_F(LoadingLayerTest, TheTitleShowsLogoParadeAndMenuInEveryScreenClass) {
    for (const auto& [w, h] : {std::pair{960, 640}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        LoadingLayer* page = titleShown(w, h);
        const eng::Size win = eng::Director::shared().getWinSize();
        const eng::Image image = shot();
        save(image, "title-" + std::to_string(w) + ".png");
        // With a button height b of 102 and a gap g of 20 the centres come to 71, 193 and 315,
        // that is 122 apart, counted from the bottom edge.
        const float b = page->getStartBtn()->getContentSize().height;
        const float g = w == 960 ? 10 : 20;
        // Resting places: the three big buttons stacked in the middle, setting at the lower left.
        EXPECT_NEAR(page->getStartBtn()->getPositionY(), 2.5f * b + 3 * g, 0.5f) << w;
        EXPECT_NEAR(page->getThunderBtn()->getPositionY(), 1.5f * b + 2 * g, 0.5f) << w;
        EXPECT_NEAR(page->getClassicBtn()->getPositionY(), 0.5f * b + g, 0.5f) << w;
        EXPECT_FLOAT_EQ(page->getStartBtn()->getPositionX(), win.width / 2);
        // The colours are tested as ranges, not exact values. Each sample lies 100 points left of
        // the button's centre, on the face.
        const auto blue = pixelAt(image, page->getStartBtn()->getPosition() + eng::Vec2(-100, 0), win);
        EXPECT_TRUE(blue.b > 180 && blue.r < 120) << "start button face at " << w;
        const auto yellow = pixelAt(image, page->getThunderBtn()->getPosition() + eng::Vec2(-100, 0), win);
        EXPECT_TRUE(yellow.r > 200 && yellow.g > 150 && yellow.b < 120) << "thunder button face at " << w;
        const auto green = pixelAt(image, page->getClassicBtn()->getPosition() + eng::Vec2(-100, 0), win);
        EXPECT_TRUE(green.g > 150 && green.r < 150 && green.b < 120) << "classic button face at " << w;
        const auto red = pixelAt(image, page->getSettingBtn()->getPosition() + eng::Vec2(0, -25), win);
        EXPECT_TRUE(red.r > 180 && red.g < 120) << "setting button face at " << w;
        // The logo hangs 40 points under the top edge and floats at most 5 points.
        const eng::Vec2 rest = page->getLogoRest();
        EXPECT_FLOAT_EQ(rest.y, win.height - page->getLogo()->getContentSize().height * ResolutionUtils::getBestScale() / 2 - 40);
        // The extra 0.01 only absorbs float rounding in the 5 point float.
        EXPECT_LE(std::abs(page->getLogo()->getPositionY() - rest.y), 5.01f);
        EXPECT_FALSE(page->getMoreBtn()->isVisible());
        EXPECT_FALSE(page->getServiceBtn()->isVisible());
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        stopGame();
    }
}

// Calls the static menuPlaces directly, so no game is started. With both buttons the lower one
// rests at 117.3 / 2 + 4 = 62.65 and the upper at 1.5 * 117.3 + 8 = 183.95. The zeros in the table
// belong to a button that is absent, and those values are not compared.
TEST_F(LoadingLayerTest, TheOptionalButtonsTakeTheRightHandPlaces) {
    const eng::Size win(1280, 720), side(108.8f, 117.3f);
    const float b = 102, g = 20;
    struct Case {
        bool more, service;
        float moreY, serviceY, serviceTime;
    } cases[] = {
        {true, true, side.height / 2 + 4, 1.5f * side.height + 8, 0.8f},
        {false, true, 0, side.height / 2 + 4, 0.4f},  // the service button alone takes the lower place
        {true, false, side.height / 2 + 4, 0, 0.4f},
    };
    for (const Case& c : cases) {
        const LoadingLayer::MenuPlaces p = LoadingLayer::menuPlaces(win, b, side, g, c.more, c.service);
        if (c.more) {
            EXPECT_FLOAT_EQ(p.moreTo.y, c.moreY);
        }
        if (c.service) {
            EXPECT_FLOAT_EQ(p.serviceTo.y, c.serviceY);
            EXPECT_FLOAT_EQ(p.serviceTime, c.serviceTime);
        }
        // These places must be filled in whichever buttons are present. Here moreTo.x is 1280 -
        // 54.4 - 4 = 1221.6, and serviceFrom.x is 1334.4, half a button beyond the right edge.
        EXPECT_FLOAT_EQ(p.moreTo.x, win.width - side.width / 2 - 4);
        EXPECT_FLOAT_EQ(p.serviceFrom.x, win.width + side.width / 2) << "comes in from the right";
        EXPECT_FLOAT_EQ(p.settingFrom.x, -side.width / 2) << "comes in from the left";
        EXPECT_FLOAT_EQ(p.startFrom.y, -b) << "comes up from below";
    }
}

TEST_F(LoadingLayerTest, EachMenuButtonEntersItsMode) {
    struct Case {
        // A pointer to the getter, not to a button: the buttons exist only once the page of that
        // case has been started.
        BaseButton* (LoadingLayer::*button)() const;
        int mode, subMode;
        PageIds page;
    } cases[] = {
        {&LoadingLayer::getStartBtn, Gate, 0, GatePage},
        {&LoadingLayer::getThunderBtn, Main, Thunder, MainPage},
        {&LoadingLayer::getClassicBtn, Main, Classic, MainPage},
    };
    for (const Case& c : cases) {
        LoadingLayer* page = titleShown();
        // A waiting award would put the daily page in front of the mode's own page, so it is drawn
        // first.
        if (ResMgr::shared().hasDailyAward()) {
            ASSERT_TRUE(ResMgr::shared().drawDailyAward());
        }
        tap(worldCentre((page->*c.button)()));
        seconds(0.8f);
        EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), c.page);
        EXPECT_EQ(ResMgr::shared().getGameMode(), c.mode);
        // Sub mode 0 in the table means there is none to compare, as for the gate mode.
        if (c.subMode) {
            EXPECT_EQ(ResMgr::shared().getGameSubMode(), c.subMode);
        }
        stopGame();
    }
}

TEST_F(LoadingLayerTest, AWaitingDailyAwardComesFirstThenThePageOfTheMode) {
    for (bool gate : {true, false}) {
        LoadingLayer* page = titleShown();
        // Moves the last draw back to an earlier day so that an award is waiting. The next line
        // makes sure it worked.
        UserSettings::shared().setString("dailyDrawTime", "2025-12-31 23:59:59");
        ASSERT_TRUE(ResMgr::shared().hasDailyAward());
        // Wallet and award are both read before the award is taken, since the final check adds
        // them up.
        const int coins = ResMgr::shared().getCoinTotalNum();
        const int award = ResMgr::getAwardByDayNum(ResMgr::shared().getDailyDrawDayNum());
        tap(worldCentre(gate ? page->getStartBtn() : page->getThunderBtn()));
        seconds(0.8f);
        ASSERT_EQ(SceneMgr::shared().getCurrentPageId(), DailyPage);
        SceneMgr::shared().getDailyPage()->onOkClicked(nullptr);
        seconds(0.8f);
        EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), gate ? GatePage : MainPage);
        EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), coins + award);
        stopGame();
    }
}

TEST_F(LoadingLayerTest, TheSettingButtonOpensOneSettingsPanel) {
    LoadingLayer* page = titleShown();
    tap(worldCentre(page->getSettingBtn()));
    seconds(0.5f);
    // A second request while the panel is already open, made through the handler so that the panel
    // cannot catch the tap. It must not add another panel.
    page->onSettingClicked(nullptr);
    int panels = 0;
    for (eng::Node* child : page->getChildren()) panels += dynamic_cast<MainSettingPanel*>(child) != nullptr;
    EXPECT_EQ(panels, 1);
    ASSERT_NE(page->getChildByTag(LoadingLayer::kSettingPanelTag), nullptr);
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

TEST_F(LoadingLayerTest, BackToTheTitleShowsTheMenuAtOnceWithoutLoadingAgain) {
    titleShown();
    SceneMgr::shared().runMainPage(true);
    seconds(0.6f);
    // Cleared so that the last check sees only what the return to the title logged.
    log.clear();
    SceneMgr::shared().runLoadingPage(false);
    SceneMgr::shared().resetMainPage();
    // A single frame, where a first run needs about 0.6 s: the menu must be there without the
    // loading wait.
    frames(1);
    ASSERT_NE(title(), nullptr);
    EXPECT_FALSE(title()->getFirstRun());
    EXPECT_NE(title()->getStartBtn(), nullptr);
    EXPECT_EQ(title()->getLoadingSprite(), nullptr);
    EXPECT_FALSE(log.contains("Resource load twice error!!"));
}

TEST_F(LoadingLayerTest, TheParadeSendsABlockAtOnceThenOneEveryTwoSecondsCyclingItsStems) {
    LoadingLayer* page = titleShown();
    IntradaView* parade = page->getIntradaView();
    ASSERT_EQ(parade->getRoleAbbrs().size(), 7u);
    // The menu came 0.6 s into the run; 1.2 s later the block sent at once is the only one.
    EXPECT_EQ(parade->getChildrenCount(), 1u);
    EXPECT_EQ(parade->getNextIndex(), 1);
    seconds(0.9f);
    EXPECT_EQ(parade->getChildrenCount(), 2u);
    EXPECT_EQ(parade->getNextIndex(), 2);
    // Blocks leave at 0.6, 2.6, 4.6 and so on, and the clock now stands at 1.8 + 0.9 + 10.2 = 12.9
    // s. The seventh left at 12.6 s, so the index has wrapped from 6 to 0.
    seconds(10.2f);
    EXPECT_EQ(parade->getNextIndex(), 0) << "seven sent, back to the first stem";

    // With no stems there is nothing to choose from, and birth must only log that.
    parade->setRoleAbbrs({});
    parade->birth();
    EXPECT_TRUE(log.contains("No role to birth!!"));
}

// Follows one block on a parade of its own. The turn is set to 1.5 s, so the plain picture is
// expected at 1.55 s and the selected one, with the s suffix, again at 1.9 s.
TEST_F(LoadingLayerTest, ABlockShowsItsSelectedLookFirstFlipsAtItsTurnAndLeavesAfterItsTrip) {
    titleShown();
    IntradaView* parade = IntradaView::create();
    SceneMgr::shared().getCurrentPage()->addChild(parade);
    IntradaItem* item = IntradaItem::create();
    item->setFrameNameAbbr("block/block9");
    EXPECT_EQ(item->getCurrentFrame(), "block/block9s.png");
    EXPECT_EQ(item->getContentSize().width, 80);
    item->setTurnTime(1.5f);
    parade->addChild(item);
    item->start();
    EXPECT_FLOAT_EQ(item->getPositionX(), -40);
    seconds(1.55f);
    EXPECT_EQ(item->getCurrentFrame(), "block/block9.png");
    seconds(0.35f);
    EXPECT_EQ(item->getCurrentFrame(), "block/block9s.png") << "flipped back after the two hops";
    EXPECT_GT(item->getPositionX(), -40);
    // 1.9 s of the trip have passed, so this steps to 0.1 s after its end, when the block must
    // have removed itself from the parade.
    seconds(IntradaItem::kTravelTime - 1.9f + 0.1f);
    EXPECT_EQ(parade->getChildrenCount(), 0u);
}

TEST_F(LoadingLayerTest, TheAboutBoxShowsTheVersionAndOkClosesIt) {
    LoadingLayer* page = titleShown();
    // Called directly because the service button, which is passed as the sender, is hidden on this
    // title.
    page->onAboutClicked(page->getServiceBtn());
    BaseLandDialog* dialog = nullptr;
    for (eng::Node* child : page->getChildren()) {
        if (auto* d = dynamic_cast<BaseLandDialog*>(child)) dialog = d;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->getCenterMsg().find(GameConfig::shared().getVersionName() + "\n"), std::string::npos);
    EXPECT_EQ(dialog->getTitleMsg(), LangUtils::shared().getText("aboutTitle"));
    EXPECT_FLOAT_EQ(dialog->getCenterFontSize(), 26);
    EXPECT_EQ(dialog->getClickPriority(), 201);
    tap(worldCentre(dialog->getOkBtn()));
    seconds(0.5f);
    for (eng::Node* child : page->getChildren()) EXPECT_EQ(dynamic_cast<BaseLandDialog*>(child), nullptr);
}
