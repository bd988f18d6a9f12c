/*
 * Sends simulated touches to a button and checks when its click reaches the page, and what the
 * press does to the page and the images meanwhile. A press bans further clicks on the page; the
 * release decides whether a click is due, and with the bounce on, a quick tap delivers it only
 * when the bounce has ended. Tests therefore advance about 0.35 s after a tap, or switch the
 * bounce off to get the click within the tap itself. The page records handler calls in lists, and
 * the sounds played are read through effects().
 */
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/SpriteFrame.h"
#include "ui/BaseButton.h"

using uitest::Page;

class BaseButtonTest : public uitest::UiFixture {
protected:
    /// A 274 x 102 OK button centred at (400, 300) on the page.
    BaseButton* okButton(eng::Node* parent = nullptr) {
        // The handler's target is the fixture's page even when another parent is given, so a click
        // from a button placed elsewhere still shows up in page->clicks. Tests that need another
        // target set it afterwards.
        BaseButton* button = BaseButton::createWithSpriteFrameName("button/blueHBtn.png");
        button->setLabelFrameName("button/okHBtnStr.png");
        button->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        button->setPosition(400, 300);
        button->setOnClicked(page, clickHandler(&Page::onClick));
        (parent ? parent : page)->addChild(button);
        return button;
    }

    // The button covers x 263 to 537 and y 249 to 351 (400 ± 137, 300 ± 51), so this point hits
    // it, and x = 800 below is well clear of it.
    const eng::Vec2 inside{420, 310};
    const eng::Vec2 outside{800, 310};
};

TEST_F(BaseButtonTest, TakesTheImagesSizeAndCentresItsCaption) {
    BaseButton* button = okButton();
    EXPECT_EQ(button->getContentSize(), eng::Size(274, 102));
    EXPECT_EQ(button->getBgFrameName(), "button/blueHBtn.png");
    EXPECT_EQ(button->getBtnLabel()->getContentSize(), eng::Size(200, 64));
    // Half of the 274 x 102 image. The offset is added to this centre, 51 + 6 = 57, and scaling
    // the caption afterwards must not lose it.
    EXPECT_EQ(button->getBtnLabel()->getPosition(), eng::Vec2(137, 51));
    button->setLabelOffset(eng::Vec2(0, 6));
    button->setLabelScale(0.5f);
    EXPECT_EQ(button->getBtnLabel()->getPosition(), eng::Vec2(137, 57));
    EXPECT_EQ(button->getBtnLabel()->getScale(), 0.5f);
    EXPECT_TRUE(button->getCanTouch());
    EXPECT_EQ(button->getSound(), "btnClick");
    button->setSoundBack();
    EXPECT_EQ(button->getSound(), "btnBack");
}

TEST_F(BaseButtonTest, QuickTapClicksOnceAfterTheBounceWhileThePageIsBanned) {
    BaseButton* button = okButton();
    tap(inside);
    EXPECT_TRUE(page->clicks.empty());
    EXPECT_TRUE(page->isClickBan());
    EXPECT_TRUE(button->isReleasePending());
    // Reading the effects also empties the list, so the check after the second tap sees only what
    // that tap played: nothing, as the ban stopped it.
    EXPECT_EQ(effects(), std::vector<std::string>{"playEffect sound/btnClick.wav"});
    seconds(0.1f);
    tap(inside);  // the ban takes the second tap
    EXPECT_TRUE(effects().empty());
    // 0.35 s after the first tap the bounce is over and the one click has arrived. The tap below
    // then shows that the lifted ban lets the button work again.
    seconds(0.25f);
    EXPECT_EQ(page->clicks, std::vector<eng::Node*>{button});
    EXPECT_FALSE(page->isClickBan());
    EXPECT_FALSE(button->isScaleRunning());
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    tap(inside);
    seconds(0.35f);
    EXPECT_EQ(page->clicks.size(), 2u);
}

TEST_F(BaseButtonTest, ReleaseOutsideDoesNotClickAndLeavesThePageTouchable) {
    BaseButton* button = okButton();
    press(inside);
    // The finger has left the button by the time of the release, so no click is due, yet the ban
    // must still be lifted or the page would stay deaf to touches.
    move(outside);
    release(outside);
    seconds(0.4f);
    EXPECT_TRUE(page->clicks.empty());
    EXPECT_FALSE(page->isClickBan());
    EXPECT_FALSE(button->getDoClick());

    // Sliding back inside before the release clicks.
    press(inside);
    move(outside);
    move(inside);
    release(inside);
    seconds(0.4f);
    EXPECT_EQ(page->clicks.size(), 1u);
}

TEST_F(BaseButtonTest, ALongPressClicksOnceOnRelease) {
    okButton();
    press(inside);
    // Held long enough for the bounce to finish first. The release then has nothing to wait for,
    // so the click is expected at once, without advancing time.
    seconds(1.0f);
    EXPECT_TRUE(page->isClickBan());  // held: the page waits for the release
    EXPECT_TRUE(page->clicks.empty());
    release(inside);
    EXPECT_EQ(page->clicks.size(), 1u);
    EXPECT_FALSE(page->isClickBan());
    seconds(0.5f);
    EXPECT_EQ(page->clicks.size(), 1u);
}

TEST_F(BaseButtonTest, WithoutTheInsideCheckAReleaseAnywhereClicks) {
    BaseButton* button = okButton();
    // Where the finger is on release no longer matters; only the press has to land on the button.
    button->setCheckTouchInside(false);
    press(inside);
    release(outside);
    seconds(0.4f);
    EXPECT_EQ(page->clicks.size(), 1u);
    // Without the bounce the click comes on the release itself.
    button->setScaleEffect(false);
    // Discards the sound of the first click, so that the check after the next press sees that
    // press alone.
    effects();
    press(inside);
    EXPECT_TRUE(effects().empty());  // neither bounce nor pressed images: a silent press
    release(outside);
    EXPECT_EQ(page->clicks.size(), 2u);
    EXPECT_FALSE(page->isClickBan());
}

TEST_F(BaseButtonTest, ACancelledPressLiftsTheBan) {
    BaseButton* button = okButton();
    press(inside);
    EXPECT_TRUE(page->isClickBan());
    // A cancelled touch gets no ordinary release, so this path has to lift the ban and drop the
    // pending click on its own.
    touches().cancelTouch();
    seconds(0.4f);
    EXPECT_FALSE(page->isClickBan());
    EXPECT_FALSE(button->getDoClick());
    EXPECT_TRUE(page->clicks.empty());
}

// The press bans the page it was made on and lifts that ban when it ends, even
// when its handler switched pages: a kept page shown again must take taps.
TEST_F(BaseButtonTest, AHandlerThatSwitchesPagesLeavesNeitherPageBanned) {
    // A page whose click handler changes the current page, as a navigation button does. It writes
    // through a pointer to the fixture's currentPage, so the switch happens in the middle of the
    // button's release handling.
    struct Switcher : Page {
        static Switcher* create() { return eng::createAutoreleased<Switcher>(); }
        void onGo(eng::Node*) { *current = next; }
        BaseLayer** current = nullptr;
        BaseLayer* next = nullptr;
    };
    Switcher* first = Switcher::create();
    Page* second = Page::create();
    scene->addChild(first);
    scene->addChild(second);
    currentPage = first;
    first->current = &currentPage;
    first->next = second;
    BaseButton* go = okButton(first);
    // Replaces the target set by okButton(), which is the fixture's page and has no onGo().
    go->setOnClicked(first, clickHandler(&Switcher::onGo));
    second->setVisible(false);  // not shown yet: its old ban takes no touches
    second->addClickBan();
    tap(inside);
    seconds(0.35f);
    EXPECT_EQ(currentPage, second);
    // The first page is no longer current when the ban ends, so lifting the ban on the current
    // page alone would leave this one banned.
    EXPECT_FALSE(first->isClickBan());
    EXPECT_FALSE(second->isClickBan());
}

TEST_F(BaseButtonTest, AButtonTakenAwayMidBounceClicksAgainWhenItComesBack) {
    // The reference keeps the button alive while it has no parent; without it, the removal below
    // could free it.
    eng::RefPtr<BaseButton> button = okButton();
    tap(inside);
    seconds(0.1f);
    button->removeFromParent();  // with cleanup: the bounce is stopped half-way
    // Makes sure that no ban from the interrupted tap can swallow the second one, so the result
    // depends on the button's own state alone.
    page->removeClickBan();
    EXPECT_FALSE(button->isScaleRunning());
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    page->addChild(button.get());
    tap(inside);
    seconds(0.35f);
    // Exactly one entry: the interrupted tap never delivers its click, and no leftover bounce
    // state blocks the next one.
    EXPECT_EQ(page->clicks, std::vector<eng::Node*>{button.get()});
}

TEST_F(BaseButtonTest, DataHandlerAndPlainHandlerReplaceEachOther) {
    BaseButton* button = okButton();
    // Without the bounce, tap() delivers the click before it returns, so no time has to pass
    // between the checks.
    button->setScaleEffect(false);
    int data = 7;
    button->setOnClicked(page, clickDataHandler(&Page::onData), &data);
    tap(inside);
    ASSERT_EQ(page->datas.size(), 1u);
    EXPECT_EQ(page->datas[0], &data);
    button->setOnClicked(page, clickHandler(&Page::onClick));
    tap(inside);
    // Two clicks but one data entry: the data handler records its button in clicks as well, so the
    // count of datas is what shows that the first handler is gone.
    EXPECT_EQ(page->clicks.size(), 2u);
    EXPECT_EQ(page->datas.size(), 1u);
}

TEST_F(BaseButtonTest, AHandlerMayRemoveTheButton) {
    eng::RefPtr<BaseButton> button = okButton();
    // The handler takes the button off the page while the button is still finishing its release,
    // so it must survive its own callback and still lift the ban.
    button->setOnClicked(page, clickHandler(&Page::onClose));
    tap(inside);
    seconds(0.35f);
    EXPECT_EQ(button->getParent(), nullptr);
    EXPECT_FALSE(page->isClickBan());
    // Gives the engine time to let go of the removed button before its references are counted. The
    // tap that follows lands where the button was and must find nothing.
    frames(2);
    tap(inside);
    EXPECT_EQ(page->clicks.size(), 1u);
    EXPECT_EQ(button->getReferenceCount(), 1u);  // only this test holds it now
}

TEST_F(BaseButtonTest, PressedFrameNames) {
    // The pressed name puts "Down" before the ending. With two endings only the first is kept, so
    // "a.png.jpg" gives "aDown.png"; a name with no ending gives an empty string, meaning no
    // pressed image.
    struct Case {
        const char* name;
        const char* pressed;
    } cases[] = {
        {"button/blueHBtn.png", "button/blueHBtnDown.png"},
        {"mainBg/mainBg.jpg", "mainBg/mainBgDown.jpg"},
        {"a.png.jpg", "aDown.png"},
        {"button/blueHBtn", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BaseButton::pressedFrameName(c.name), c.pressed) << c.name;
}

TEST_F(BaseButtonTest, PressShowsThePressedFramesThatExistAndReleaseRestores) {
    BaseButton* button = okButton();
    button->setLabelFrameName("button/backHBtnStr.png");
    button->setImgDownEffect(true);
    button->setScaleEffect(false);
    // Kept for comparison: after the press the image must still show this very frame.
    eng::SpriteFrame* normalImage = button->getBgSprite()->displayFrame();
    press(inside);
    // "button/blueHBtnDown.png" is not in the pack: the image stays; the caption has its pressed frame.
    EXPECT_TRUE(button->getBgSprite()->isFrameDisplayed(normalImage));
    EXPECT_TRUE(button->getBtnLabel()->isFrameDisplayed(
        eng::SpriteFrameCache::shared().spriteFrameByName("button/backHBtnStrDown.png")));
    EXPECT_EQ(effects(), std::vector<std::string>{"playEffect sound/btnClick.wav"});
    release(inside);
    EXPECT_TRUE(button->getBtnLabel()->isFrameDisplayed(
        eng::SpriteFrameCache::shared().spriteFrameByName("button/backHBtnStr.png")));
    EXPECT_EQ(page->clicks.size(), 1u);

    // A name without an ending shows no pressed state at all.
    button->setLabelFrameName("button/backHBtnStr");
    press(inside);
    EXPECT_TRUE(button->getBtnLabel()->isFrameDisplayed(
        eng::SpriteFrameCache::shared().spriteFrameByName("button/backHBtnStr.png")));
    release(inside);
}

TEST_F(BaseButtonTest, HighlightCoversTheImageWhilePressed) {
    BaseButton* button = okButton();
    button->setHighLightEffect(true);
    press(inside);
    ASSERT_NE(button->getHighLightSprite(), nullptr);
    EXPECT_EQ(button->getHighLightSprite()->getParent(), button->getBgSprite());
    EXPECT_EQ(button->getHighLightSprite()->getContentSize(), eng::Size(274, 102));
    release(inside);
    // The highlight goes with the release itself, before the bounce has had time to end.
    EXPECT_EQ(button->getHighLightSprite(), nullptr);
}

TEST_F(BaseButtonTest, NewBadgeSitsOnTheTopRightCornerAndPulses) {
    BaseButton* button = okButton();
    button->setHasNew(true);
    eng::Sprite* badge = button->getNewBadge();
    ASSERT_NE(badge, nullptr);  // 44 x 30
    // For the 274 x 102 button this is x = 252 + 7.33 = 259.33 and y = 87 + 3.75 = 90.75, so the
    // badge sticks out a little past the corner.
    EXPECT_TRUE(badge->getPosition().fuzzyEquals(eng::Vec2(274 - 22 + 44 / 6.0f, 102 - 15 + 30 / 8.0f), 1e-3f));
    EXPECT_EQ(badge->getNumberOfRunningActions(), 1u);
    // The offset moves a badge that is already there and adds to its corner place: (259.33 - 5,
    // 90.75 + 2) = (254.33, 92.75).
    button->setHasNewOffset(eng::Vec2(-5, 2));
    EXPECT_TRUE(badge->getPosition().fuzzyEquals(eng::Vec2(274 - 22 + 44 / 6.0f - 5, 102 - 15 + 30 / 8.0f + 2), 1e-3f));
    button->setHasNew(false);
    EXPECT_FALSE(badge->isVisible());
    // Hiding also ends the pulse, so an invisible badge leaves no action running.
    EXPECT_EQ(badge->getNumberOfRunningActions(), 0u);
}

TEST_F(BaseButtonTest, SparkSweepsInsideAClipAndComesOut) {
    BaseButton* button = okButton();
    eng::LogCapture log;
    button->setSparkEffect(true, 3.0f);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"BaseButton setSparkEffect error!!2.1"});
    eng::ClippingNode* clip = button->getSparkClip();
    ASSERT_NE(clip, nullptr);
    // While the effect is on, the image hangs under the clip instead of the button. Turning the
    // effect off must therefore hand it back to the button, at its centre, before the clip goes
    // away.
    EXPECT_EQ(button->getBgSprite()->getParent(), clip);
    EXPECT_EQ(clip->getAlphaThreshold(), 0.05f);
    EXPECT_EQ(clip->getPosition(), eng::Vec2(137, 51));
    eng::Sprite* spark = button->getSparkSprite();
    EXPECT_EQ(spark->getPosition(), eng::Vec2(-274, 51));
    seconds(2.1f + 0.4f);  // halfway through the first sweep
    EXPECT_GT(spark->getPositionX(), -274);
    // At 3.0 s in all, the full interval given above, the first sweep is over and the spark rests
    // at its end.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(spark->getPositionX(), 40 + 274);  // spark 80 wide: ends just past the image
    button->setSparkEffect(false, 0);
    EXPECT_EQ(button->getSparkClip(), nullptr);
    EXPECT_EQ(button->getBgSprite()->getParent(), button);
    EXPECT_EQ(button->getBgSprite()->getPosition(), eng::Vec2(137, 51));
}

// A page built but never shown (made and replaced in one frame, or waiting
// under the page on show) keeps its buttons registered; they take no tap.
TEST_F(BaseButtonTest, AButtonOffScreenTakesNoTapAndTheOneOnScreenDoes) {
    // A scene that is never run. The reference keeps it and its button alive, and both buttons lie
    // at the same spot, so only being on screen can decide which one takes the tap.
    eng::RefPtr<eng::Scene> hidden = eng::Scene::create();
    BaseButton* offScreen = okButton(hidden.get());
    offScreen->setClickPriority(1);  // it would be asked first
    BaseButton* onScreen = okButton();
    tap(inside);
    seconds(0.4f);
    // Both buttons report to the same page, so a click taken by the hidden one would appear in
    // this list.
    EXPECT_EQ(page->clicks, std::vector<eng::Node*>{onScreen});
    EXPECT_FALSE(offScreen->isReleasePending());
}
