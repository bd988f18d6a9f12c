/*
 * Opens the pause panel in two ways and checks its layout, its handlers, its blocking of touches
 * and its look. Most tests add it by hand over a quiet page, with an Opener as the target that
 * notes the calls it receives; the others press the back key and look for the panel among the
 * children of the running scene. Closing runs through the opener: the continue handler removes the
 * panel, and the removal then triggers the leave handler. Quitting leaves the panel in place.
 */
#include "support/GameFixture.h"

#include "app/GamePausePanel.h"
#include "battle/screen/BattleLayer.h"
#include "engine/core/Scene.h"
#include "engine/render/LayerColor.h"
#include "ui/BaseButton.h"
#include "ui/BaseLayer.h"
#include "ui/BaseSprite.h"

namespace {

/// An opener that notes which handler ran and, like the device keys, keeps a
/// "shown" flag that only the panel's leaving clears. It also hears the taps
/// on a button of the page underneath.
class Opener : public BaseLayer {
public:
    static Opener* create() { return eng::createAutoreleased<Opener>(); }
    void onClick(eng::Node* sender) { clicks.push_back(sender); }
    void onOk(eng::Node*) { calls.push_back("ok"); }
    // Removing the panel here makes it report its leaving, so "leave" is noted right after
    // "continue" and the flag is cleared by that second call, not by this one.
    void onContinue(eng::Node* panel) {
        calls.push_back("continue");
        panel->removeFromParent();
    }
    void onQuit(eng::Node*) { calls.push_back("quit"); }
    void onLeave(eng::Node*) {
        calls.push_back("leave");
        shown = false;
    }
    std::vector<std::string> calls;
    std::vector<eng::Node*> clicks;
    // Set by open() before the panel is added and cleared in onLeave, so a panel that vanished
    // without reporting would leave it true.
    bool shown = false;
};

/// The panel opened over a quiet page of the whole game.
class GamePausePanelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        page = openQuietPage();
        ASSERT_NE(page, nullptr);
        opener = Opener::create();
        // create() returns an autoreleased object, so without this reference the raw pointer would
        // dangle once the pool is drained.
        keepOpener = opener;
        // Opening the page may have played sounds; the tests compare the whole list of effects.
        audio.clear();
    }

    GamePausePanel* open(eng::Node* parent) {
        GamePausePanel* panel = GamePausePanel::create();
        EXPECT_NE(panel, nullptr);
        panel->setAnchorPoint(eng::Vec2::ZERO);
        panel->setPosition(eng::Vec2::ZERO);
        panel->setOnSubmit(opener, clickHandler(&Opener::onOk), clickHandler(&Opener::onContinue),
                           clickHandler(&Opener::onQuit));
        panel->setOnLeave(opener, clickHandler(&Opener::onLeave));
        opener->shown = true;
        // The order 100 puts the panel over what the tests place on the page, including the green
        // board at 99.
        parent->addChild(panel, 100);
        frames(1);
        return panel;
    }
    static eng::Vec2 centreOf(eng::Node* node) { return BaseNode::absCenterWorldPos(*node); }
    void tapAndBounce(const eng::Vec2& at) {
        tap(at);
        // Gives the button's bounce time to play out before the calls are checked. No picture is
        // needed meanwhile, so these frames are not drawn.
        undrawnSeconds(0.35f);
    }

    BaseLayer* page = nullptr;
    Opener* opener = nullptr;
    eng::RefPtr<Opener> keepOpener;
};

TEST_F(GamePausePanelTest, ButtonsSitInTheLowerLeftCornerAtTheScaleOfTheScreenClass) {
    struct Case {
        ResolutionUtils::DeviceTypes type;
        float scale;
    };
    for (const Case c : {Case{ResolutionUtils::Screen16x9, 0.85f}, Case{ResolutionUtils::Screen4x3, 0.85f},
                         Case{ResolutionUtils::Screen3x2, 0.7f}}) {
        SCOPED_TRACE(c.type);
        // This changes the screen class and not the window, which is why the title is expected at
        // 640, 700 in all three cases.
        ResolutionUtils::updateDevice(c.type);
        GamePausePanel* panel = open(page);
        const float s = c.scale;
        BaseButton* go = panel->getContinueBtn();
        BaseButton* quit = panel->getQuitBtn();
        ASSERT_EQ(go->getContentSize(), eng::Size(128, 138));
        EXPECT_FLOAT_EQ(go->getScale(), s);
        EXPECT_FLOAT_EQ(quit->getScale(), s);
        // At a scale of 0.85 the centre is at 128 * 0.85 / 2 + 4 = 58.4 and 138 * 0.85 / 2 + 4 =
        // 62.65, which leaves 4 units to the left and lower edges.
        EXPECT_TRUE(go->getPosition().fuzzyEquals(eng::Vec2(128 * s / 2 + 4, 138 * s / 2 + 4), 1e-3f));
        // Quit directly above continue, clear of it.
        EXPECT_TRUE(quit->getPosition().fuzzyEquals(eng::Vec2(128 * s / 2 + 4, 1.5f * 138 * s + 24), 1e-3f));
        EXPECT_GT(quit->getBoundingBox().getMinY(), go->getBoundingBox().getMaxY());
        EXPECT_EQ(go->getSound(), "btnBack");
        EXPECT_EQ(quit->getSound(), "btnBack");
        EXPECT_EQ(panel->getTitleSprite()->getPosition(), eng::Vec2(640, 700));
        // Anchored at the middle of its top edge, the title hangs down from 700, 20 below the top
        // of the window.
        EXPECT_EQ(panel->getTitleSprite()->getAnchorPoint(), eng::Vec2(0.5f, 1));
        // The casts give the list a single element type, which the range loop needs. The panel,
        // its mask and both buttons share one priority, so a change to one of them has to be made
        // to the others too.
        for (BaseTouchDelegate* d : {static_cast<BaseTouchDelegate*>(panel), static_cast<BaseTouchDelegate*>(go),
                                     static_cast<BaseTouchDelegate*>(quit),
                                     static_cast<BaseTouchDelegate*>(panel->getMask())})
            EXPECT_EQ(d->getClickPriority(), 500);
        panel->removeFromParent();
        frames(1);
    }
}

TEST_F(GamePausePanelTest, ContinueAndQuitCallTheOpenersHandlersWithThePanel) {
    GamePausePanel* panel = open(page);
    // The continue handler takes the panel off the page, and the checks after it still read the
    // panel.
    eng::RefPtr<GamePausePanel> keep(panel);
    tapAndBounce(centreOf(panel->getQuitBtn()));
    EXPECT_EQ(opener->calls, std::vector<std::string>{"quit"});
    EXPECT_EQ(panel->getParent(), page);  // quitting is the opener's business
    EXPECT_EQ(effects(), std::vector<std::string>{"playEffect sound/btnBack.wav"});

    tapAndBounce(centreOf(panel->getContinueBtn()));
    EXPECT_EQ(opener->calls, (std::vector<std::string>{"quit", "continue", "leave"}));
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_FALSE(opener->shown);
    EXPECT_FALSE(page->isClickBan());
}

TEST_F(GamePausePanelTest, NoTapReachesThePageUnderneath) {
    BaseButton* under = BaseButton::createWithSpriteFrameName("button/blueHBtn.png");
    under->setScaleEffect(false);
    under->setPosition(900, 300);
    // Next after the panel in the dispatch order, ahead of every widget of the page.
    under->setClickPriority(501);
    under->setOnClicked(opener, clickHandler(&Opener::onClick));
    page->addChild(under);
    GamePausePanel* panel = open(page);
    // The points are the hidden button, the middle of the window and its lower right corner, clear
    // of the panel's own buttons. The empty calls list below shows that a tap beside those buttons
    // does not close the panel either.
    for (const eng::Vec2 at : {centreOf(under), eng::Vec2(640, 360), eng::Vec2(1275, 5)}) tapAndBounce(at);
    EXPECT_TRUE(opener->clicks.empty());
    EXPECT_TRUE(opener->calls.empty());
    panel->removeFromParent();
    frames(1);
    // The same point now reaches the button, which proves that the panel was what stopped the tap
    // before. The button has no scale effect, so no time is allowed for a bounce.
    tap(centreOf(under));
    EXPECT_EQ(opener->clicks, std::vector<eng::Node*>{under});
}

TEST_F(GamePausePanelTest, ReplacingThePageBeneathClearsTheOpenersFlagOnce) {
    open(page);
    ASSERT_TRUE(opener->shown);
    // The panel goes down with its page here and none of its buttons is pressed, so the flag
    // depends on the leave report alone. A second report would show up in the calls list.
    eng::Director::shared().replaceScene(eng::Scene::create());
    frames(2);
    EXPECT_FALSE(opener->shown);
    EXPECT_EQ(opener->calls, std::vector<std::string>{"leave"});
}

TEST_F(GamePausePanelTest, ThePanelCoversThePageAndShowsItsButtons) {
    // A page of pure green: none of it may show through the panel.
    eng::LayerColor* board = eng::LayerColor::create(eng::Color4B(0, 255, 0, 255), 1280, 720);
    page->addChild(board, 99);
    const eng::Image before = shot();
    // Makes sure the board really is visible without the panel; otherwise the later check for
    // missing green would pass for the wrong reason.
    ASSERT_GT(averageColour(before, eng::Rect(400, 200, 480, 320)).g, 250);
    GamePausePanel* panel = open(page);
    const eng::Image covered = shot();
    save(covered, "pause-panel.png");
    const Rgb middle = averageColour(covered, eng::Rect(400, 200, 480, 320));
    // Green is compared with red instead of a fixed limit, so a bright but neutral backdrop passes
    // and the green board does not.
    EXPECT_LT(middle.g, middle.r + 60) << "the board shows through";
    // The continue button is blue, the quit button above it red.
    const Rgb go = averageColour(covered, eng::Rect(centreOf(panel->getContinueBtn()) - eng::Vec2(20, 45), eng::Size(40, 15)));
    const Rgb quit = averageColour(covered, eng::Rect(centreOf(panel->getQuitBtn()) - eng::Vec2(20, 45), eng::Size(40, 15)));
    EXPECT_GT(go.b, go.r + 40);
    EXPECT_GT(quit.r, quit.b + 40);
    // The title stands at the top centre over the backdrop.
    const Rgb titleBand = averageColour(covered, eng::Rect(560, 640, 160, 50));
    const Rgb besideTitle = averageColour(covered, eng::Rect(120, 640, 160, 50));
    // Both bands lie at the same height, so a backdrop that changes from top to bottom does not
    // count as a title.
    EXPECT_GT(std::abs(brightnessOf(titleBand) - brightnessOf(besideTitle)), 15);
    EXPECT_EQ(loggedFaults(), std::vector<std::string>{});
}

} // namespace

namespace {

/// The panel as the device keys open it, on every screen class.
class GamePausePanelScreensTest : public GameFixture {};

TEST_F(GamePausePanelScreensTest, TheKeysOpenItWithEverythingInsideTheWindow) {
    struct Case {
        int width, height;
    };
    // One window for each screen class: 16:9, 3:2 and 4:3.
    for (const Case c : {Case{1280, 720}, Case{960, 640}, Case{1024, 768}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        openPage(MainPage, c.width, c.height);
        seconds(0.6f);
        key(eng::KeyDispatcher::Key::Back);
        GamePausePanel* panel = nullptr;
        // A key press hands back no panel, so it is found by its type. It hangs on the scene
        // itself and not on the page.
        for (eng::Node* child : eng::Director::shared().getRunningScene()->getChildren()) {
            if (auto* p = dynamic_cast<GamePausePanel*>(child)) panel = p;
        }
        ASSERT_NE(panel, nullptr);
        // This is the size that node positions are measured in, which need not equal the window's
        // pixels.
        const eng::Size win = eng::Director::shared().getWinSize();
        const eng::Rect window(eng::Vec2::ZERO, win);
        for (eng::Node* part : {static_cast<eng::Node*>(panel->getTitleSprite()),
                                static_cast<eng::Node*>(panel->getContinueBtn()),
                                static_cast<eng::Node*>(panel->getQuitBtn())}) {
            // The box is parallel to the window, so its lower left and upper right corners are
            // enough to prove it lies inside.
            const eng::Rect box = part->getBoundingBox();
            EXPECT_TRUE(window.containsPoint(box.origin) &&
                        window.containsPoint(eng::Vec2(box.getMaxX(), box.getMaxY())));
        }
        save(shot(), "pause-" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
        EXPECT_EQ(missingAssets(), std::vector<std::string>{});
        stopGame();
    }
}

} // namespace

namespace {

TEST_F(GamePausePanelScreensTest, OverARunningBattleTheKeysPauseItUntilContinue) {
    openPage(MainClassicBattlePage);
    seconds(5);  // the count-down is over, the battle runs
    BattleLayer* battle = SceneMgr::shared().getBattlePage();
    ASSERT_NE(battle, nullptr);
    ASSERT_FALSE(battle->isPaused());
    key(eng::KeyDispatcher::Key::Back);
    GamePausePanel* panel = nullptr;
    for (eng::Node* child : eng::Director::shared().getRunningScene()->getChildren()) {
        if (auto* p = dynamic_cast<GamePausePanel*>(child)) panel = p;
    }
    ASSERT_NE(panel, nullptr);
    eng::RefPtr<GamePausePanel> keep(panel);  // looked at after it closed
    EXPECT_TRUE(battle->isPaused());
    seconds(0.5f);
    tap(BaseNode::absCenterWorldPos(*panel->getContinueBtn()));
    seconds(0.5f);
    EXPECT_FALSE(battle->isPaused());
    EXPECT_EQ(panel->getParent(), nullptr);

    // Paused by the player first, the battle stays paused when the keys' panel closes.
    battle->pauseGame();
    key(eng::KeyDispatcher::Key::Back);
    GamePausePanel* second = nullptr;
    for (eng::Node* child : eng::Director::shared().getRunningScene()->getChildren()) {
        // The first panel is still held by keep, so the second cannot get the same address and the
        // comparison tells them apart.
        if (auto* p = dynamic_cast<GamePausePanel*>(child); p && p != panel) second = p;
    }
    ASSERT_NE(second, nullptr);
    // Calls the handler directly; the tapped button was covered by the first half of the test.
    second->onContinueClicked(second);
    seconds(0.5f);
    EXPECT_TRUE(battle->isPaused());
}

} // namespace
