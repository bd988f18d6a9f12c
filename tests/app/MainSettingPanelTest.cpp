/*
 * Opens the settings panel over a page of a running game and checks its layout, its sound switch
 * and its closing fade. The open() helper attaches the panel and runs one frame; the tests then
 * tap its buttons and read back widget state, recorded audio calls, the stored setting or
 * screenshot pixels. Tests advance time explicitly, so each wait must cover the bounce or fade it
 * stands for. The second fixture opens no page beforehand, because its test starts and stops a
 * game per screen size.
 */
#include "support/GameFixture.h"

#include "app/MainSettingPanel.h"
#include "ui/BaseButton.h"
#include "ui/BaseLayer.h"
#include "ui/BaseSprite.h"
#include "ui/BaseSwitcher.h"

#include <algorithm>

namespace {

/// The panel opened over a quiet page of the whole game.
class MainSettingPanelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        page = openQuietPage();
        // A fatal failure in SetUp makes the test framework skip the test body, so open() can use
        // page without checking it again.
        ASSERT_NE(page, nullptr);
    }
    MainSettingPanel* open() {
        MainSettingPanel* panel = MainSettingPanel::create();
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so
        // compile only in void functions.
        EXPECT_NE(panel, nullptr);
        page->addChild(panel, 100);
        // This reference keeps the panel alive after the page drops it, which lets the closing
        // test still ask for its parent.
        keep = panel;
        frames(1);
        return panel;
    }
    static eng::Vec2 centreOf(eng::Node* node) { return BaseNode::absCenterWorldPos(*node); }
    // Returns the background music calls recorded since the last drain, in order. The whole record
    // is cleared, other sounds included, so two successive calls never report the same entry.
    std::vector<std::string> musicCalls() {
        std::vector<std::string> out;
        for (const std::string& call : audio.calls()) {
            if (call.find("BackgroundMusic") != std::string::npos) out.push_back(call);
        }
        audio.clear();
        return out;
    }

    BaseLayer* page = nullptr;
    eng::RefPtr<MainSettingPanel> keep;
};

TEST_F(MainSettingPanelTest, TheSoundRowSitsInTheUpperPartOfThePanel) {
    MainSettingPanel* panel = open();
    BaseSprite* board = panel->getPanel();
    ASSERT_EQ(board->getContentSize(), eng::Size(720, 560));
    EXPECT_EQ(board->getPosition(), eng::Vec2(640, 380));
    EXPECT_EQ(panel->getContentSize(), eng::Size(1280, 720));
    EXPECT_EQ(panel->getSoundSprite()->getPosition(), eng::Vec2(52, 400));
    EXPECT_EQ(panel->getSoundSprite()->getAnchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(panel->getSoundSwitch()->getPosition(), eng::Vec2(460, 400));
    // Measured down from the top of the 560-high board: 560 - 40 - 14 gives y = 506.
    EXPECT_EQ(panel->getTitleSprite()->getPosition(), eng::Vec2(360, 560 - 40 - 14));
    EXPECT_EQ(panel->getSoundSwitch()->getParent(), board);
    // Half the picture's size at scale 0.85 plus a margin of 4: x = 54.4 + 4 = 58.4 and y = 58.65
    // + 4 = 62.65. The tolerance absorbs float rounding.
    EXPECT_TRUE(panel->getBackBtn()->getPosition().fuzzyEquals(eng::Vec2(128 * 0.85f / 2 + 4, 138 * 0.85f / 2 + 4),
                                                             1e-3f));
    // The panel and its mask share one priority, and the controls sit exactly one below it at 107.
    // Changing one number means moving the others with it.
    EXPECT_EQ(panel->getClickPriority(), 108);
    EXPECT_EQ(panel->getMask()->getClickPriority(), 108);
    EXPECT_EQ(panel->getSoundSwitch()->getClickPriority(), 107);
    EXPECT_EQ(panel->getBackBtn()->getClickPriority(), 107);
    EXPECT_TRUE(panel->getSoundSwitch()->isOn());
}

TEST_F(MainSettingPanelTest, TheSwitchStopsAndStartsTheMusicAndStoresTheSetting) {
    SoundMgr::shared().playMusic("mainMusic", true);
    MainSettingPanel* panel = open();
    // Called for its side effect: it drops the calls made by starting the music and opening the
    // panel, so the next check sees just the tap's effect.
    musicCalls();
    tap(centreOf(panel->getSoundSwitch()));
    EXPECT_FALSE(panel->getSoundSwitch()->isOn());
    EXPECT_EQ(musicCalls(), std::vector<std::string>{"stopBackgroundMusic"});
    EXPECT_EQ(storedSetting("configSoundEnable"), "0");

    tap(centreOf(panel->getSoundSwitch()));
    // Switching on again must restart the track that was playing before, with its loop flag,
    // though the panel was never told its name by this test.
    EXPECT_EQ(musicCalls(), std::vector<std::string>{"playBackgroundMusic sound/mainMusic.wav loop"});
    EXPECT_EQ(storedSetting("configSoundEnable"), "1");

    // A switch already showing the setting changes nothing.
    panel->soundBtnSwitch(panel->getSoundSwitch(), nullptr);
    EXPECT_TRUE(musicCalls().empty());
}

TEST_F(MainSettingPanelTest, OpenedWithSoundOffTheSwitchShowsOff) {
    // Written before open(), since the test is about the state the switch takes from the setting
    // when the panel is built.
    UserSettings::shared().setBool("configSoundEnable", false);
    MainSettingPanel* panel = open();
    EXPECT_FALSE(panel->getSoundSwitch()->isOn());
    const eng::Image off = shot();
    tap(centreOf(panel->getSoundSwitch()));
    const eng::Image on = shot();
    save(on, "settings-panel.png");
    // A 100 by 40 box centred on the switch holds 4000 pixels, so the threshold of 300 asks for a
    // change in more than 7 percent of them.
    const eng::Rect switchArea(centreOf(panel->getSoundSwitch()) - eng::Vec2(50, 20), eng::Size(100, 40));
    EXPECT_GT(differingPixels(off, on, switchArea), 300) << "the switch's picture did not change";
    EXPECT_EQ(loggedFaults(), std::vector<std::string>{});
}

TEST_F(MainSettingPanelTest, BackFadesToBlackThenRemovesThePanel) {
    MainSettingPanel* panel = open();
    const int before = brightnessOf(averageColour(shot(), eng::Rect(0, 0, 1280, 720)));
    tap(centreOf(panel->getBackBtn()));
    undrawnSeconds(0.35f);  // the button's bounce
    EXPECT_TRUE(panel->isClosing());
    EXPECT_EQ(panel->getParent(), page);
    undrawnSeconds(0.2f);
    const int midway = brightnessOf(averageColour(shot(), eng::Rect(0, 0, 1280, 720)));
    // Integer arithmetic, multiplied first: a starting brightness of 200 gives a limit of 150.
    // Together with the next check this proves a fade in progress, neither untouched nor already
    // black.
    EXPECT_LT(midway, before * 3 / 4);
    EXPECT_GT(midway, 0);
    EXPECT_EQ(panel->getParent(), page);
    // By now 0.85 seconds have passed since the tap, and the panel must have detached itself.
    undrawnSeconds(0.3f);
    EXPECT_EQ(panel->getParent(), nullptr);
    // Taps on the closed panel's place reach the page again.
    EXPECT_FALSE(page->isClickBan());
}

} // namespace

namespace {

class MainSettingPanelScreensTest : public GameFixture {};

TEST_F(MainSettingPanelScreensTest, ThePanelFitsEveryScreenClass) {
    for (const eng::Size size : {eng::Size(1280, 720), eng::Size(960, 640), eng::Size(1024, 768)}) {
        const std::string name = std::to_string(static_cast<int>(size.width)) + "x" +
                                 std::to_string(static_cast<int>(size.height));
        SCOPED_TRACE(name);
        openPage(MainPage, static_cast<int>(size.width), static_cast<int>(size.height));
        seconds(0.6f);
        MainSettingPanel* panel = MainSettingPanel::create();
        SceneMgr::shared().getCurrentPage()->addChild(panel, 100);
        frames(1);
        const eng::Rect window(eng::Vec2::ZERO, eng::Director::shared().getWinSize());
        const eng::Rect board = panel->getPanel()->getBoundingBox();
        // Two opposite corners are enough, because the box is aligned with the axes.
        EXPECT_TRUE(window.containsPoint(board.origin) &&
                    window.containsPoint(eng::Vec2(board.getMaxX(), board.getMaxY())));
        EXPECT_FALSE(board.intersectsRect(panel->getBackBtn()->getBoundingBox()));
        save(shot(), "settings-" + name + ".png");
        EXPECT_EQ(missingAssets(), std::vector<std::string>{});
        // Each pass needs its own game, as the window size is given when the page is opened.
        stopGame();
    }
}

} // namespace
