/*
 * Dialogs and notices are opened on a page, tapped at the world centres of their own buttons, and
 * then checked after they have closed. Both fixtures hold an extra reference to what they create,
 * so a widget can be inspected once its parent has let go. The dialog tests cover layout,
 * priorities, handlers, blocking of the page below and release of the frame picture. The notice
 * tests step the clock around the moment a notice should remove itself.
 */
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLandDialog.h"
#include "ui/BasePopupNotify.h"
#include "ui/BaseSprite.h"

using uitest::Page;

class DialogTest : public uitest::UiFixture {
protected:
    /// Kept alive by the test too, so it can be looked at after it closed.
    BaseLandDialog* dialog(int style) {
        BaseLandDialog* d = BaseLandDialog::createWithBtn(style);
        page->addChild(d);
        // The extra reference also keeps the dialog from being destroyed before the test ends, so
        // tests about destruction must create their dialog another way.
        kept.push_back(d);
        return d;
    }
    // Gives the tap point from the widget's real place in the world, whatever its parent, scale or
    // anchor.
    static eng::Vec2 centreOf(eng::Node* node) { return BaseNode::absCenterWorldPos(*node); }
    // The 0.35 s lets the button's bounce and what follows it run before the test looks at the
    // result.
    void tapAndBounce(const eng::Vec2& at) {
        tap(at);
        seconds(0.35f);
    }
    std::vector<eng::RefPtr<eng::Node>> kept;
};

TEST_F(DialogTest, DefaultStyleHasTheFrameOkAndBackAtTheirPriorities) {
    BaseLandDialog* d = dialog(BaseLandDialog::kDefaultStyle);
    ASSERT_NE(d->getDialogBg(), nullptr);
    ASSERT_NE(d->getOkBtn(), nullptr);
    ASSERT_NE(d->getBackBtn(), nullptr);
    ASSERT_NE(d->getMask(), nullptr);
    EXPECT_EQ(d->getContentSize(), eng::Size(1280, 720));
    // A 720 × 500 frame centred here spans x 280 to 1000 and y 160 to 660, the numbers used in the
    // tests below.
    EXPECT_EQ(d->getDialogBg()->getPosition(), eng::Vec2(640, 410));  // 720 x 500
    EXPECT_EQ(d->getClickPriority(), 100);
    EXPECT_EQ(d->getMask()->getClickPriority(), 100);
    // One less than the dialog's priority, so the buttons are served before the mask, which shares
    // the dialog's number and takes touches across the window.
    EXPECT_EQ(d->getOkBtn()->getClickPriority(), 99);
    EXPECT_EQ(d->getBackBtn()->getClickPriority(), 99);
    EXPECT_EQ(d->getBackBtn()->getSound(), "btnBack");
    // OK halfway between the window's bottom and the frame's lower edge (160).
    EXPECT_EQ(d->getOkBtn()->getPosition(), eng::Vec2(640, 80));
    // Back in the lower-left corner at 0.85.
    EXPECT_FLOAT_EQ(d->getBackBtn()->getScale(), 0.85f);
    // The 128 × 138 picture measures 108.8 × 117.3 at this scale. Half of that plus a margin of 4
    // gives (58.4, 62.65).
    EXPECT_TRUE(d->getBackBtn()->getPosition().fuzzyEquals(eng::Vec2(128 * 0.85f / 2 + 4, 138 * 0.85f / 2 + 4), 1e-3f));
    // Changing the dialog's priority carries over to its parts and keeps the distance of one.
    d->setClickPriority(109);
    EXPECT_EQ(d->getOkBtn()->getClickPriority(), 108);
    EXPECT_EQ(d->getMask()->getClickPriority(), 109);
}

TEST_F(DialogTest, WithoutHandlersOkClosesTheDialog) {
    BaseLandDialog* d = dialog(BaseLandDialog::StyleDialogBg | BaseLandDialog::StyleOkBtn);
    EXPECT_EQ(d->getBackBtn(), nullptr);
    tapAndBounce(centreOf(d->getOkBtn()));
    EXPECT_EQ(d->getParent(), nullptr);
    // Closing must leave no click ban behind, or the page would stay dead to touches.
    EXPECT_FALSE(page->isClickBan());
}

TEST_F(DialogTest, WithHandlersTheDialogStaysUntilAHandlerRemovesIt) {
    BaseLandDialog* d = dialog(BaseLandDialog::kDefaultStyle);
    // The two calls add up: the first sets the plain handlers for Ok and Back, the second the data
    // handler for Ok, with null for Back. A handler that is present turns off closing by itself.
    d->setOnSubmit(page, clickHandler(&Page::onClick), clickHandler(&Page::onClose));
    int okData = 1;
    d->setOnSubmit(page, clickDataHandler(&Page::onData), &okData, nullptr, nullptr);
    tapAndBounce(centreOf(d->getOkBtn()));
    EXPECT_EQ(d->getParent(), page);
    // The sender reported is the dialog, not the button inside it.
    EXPECT_EQ(page->clicks, (std::vector<eng::Node*>{d, d}));  // plain, then data
    EXPECT_EQ(page->datas, std::vector<void*>{&okData});
    // Empties the record of sounds so far, so the check after the next tap sees the Back sound
    // alone.
    effects();
    tapAndBounce(centreOf(d->getBackBtn()));
    EXPECT_EQ(effects(), std::vector<std::string>{"playEffect sound/btnBack.wav"});
    EXPECT_EQ(d->getParent(), nullptr);
    EXPECT_EQ(page->clicks.size(), 3u);
    EXPECT_FALSE(page->isClickBan());
}

TEST_F(DialogTest, CloseCrossSitsInTheFramesTopRightCorner) {
    BaseLandDialog* d = dialog(98);
    BaseButton* cross = d->getBackBtn();
    ASSERT_NE(cross, nullptr);
    // The cross takes the place of the Back button but belongs to the frame, so its position
    // counts from the frame's lower-left corner: (676, 456) there is (956, 616) in the window.
    EXPECT_EQ(cross->getParent(), d->getDialogBg());
    EXPECT_EQ(cross->getContentSize(), eng::Size(64, 64));
    EXPECT_EQ(cross->getPosition(), eng::Vec2(720 - 32 - 12, 500 - 32 - 12));
    EXPECT_EQ(d->getOkBtn()->getPosition(), eng::Vec2(640, 80));
    const eng::Rect frame(eng::Vec2(280, 160), eng::Size(720, 500));
    EXPECT_TRUE(frame.containsPoint(centreOf(cross)));
    EXPECT_GT(centreOf(cross).x, 640 + 300);
    EXPECT_GT(centreOf(cross).y, 160 + 420);
    tapAndBounce(centreOf(cross));
    EXPECT_EQ(d->getParent(), nullptr);
}

TEST_F(DialogTest, InvisibleAreasAndTheNoButtonStyle) {
    // The areas have the touch sizes of buttons but come without a frame.
    BaseLandDialog* areas = dialog(BaseLandDialog::StyleOkArea | BaseLandDialog::StyleBackArea);
    EXPECT_EQ(areas->getDialogBg(), nullptr);
    EXPECT_EQ(areas->getOkBtn()->getContentSize(), eng::Size(274, 102));
    EXPECT_EQ(areas->getBackBtn()->getContentSize(), eng::Size(128, 138));
    EXPECT_EQ(areas->getBackBtn()->getLabelFrameName(), "button/backHBtnStrDown.png");
    areas->setTitleMsg("kept");
    // The text is stored even when there is no frame to carry a label, so setting it is harmless
    // in this style.
    EXPECT_EQ(areas->getTitleMsg(), "kept");
    EXPECT_EQ(areas->getTitleLabel(), nullptr);  // no frame to show it on

    BaseLandDialog* bare = dialog(65);
    EXPECT_EQ(bare->getOkBtn(), nullptr);
    EXPECT_EQ(bare->getBackBtn(), nullptr);
    bare->setTitleMsg("Title");
    bare->setCenterMsg("Some words");
    bare->setCenterFontSize(30);
    ASSERT_NE(bare->getCenterLabel(), nullptr);
    EXPECT_EQ(bare->getCenterLabel()->getFontSize(), 30);
    EXPECT_EQ(bare->getCenterLabel()->getLableStyle(), 7);
    // Text is measured down from the frame's top edge, 500 high: the centre label at 500 - 114 =
    // 386 and the title at 454, centred on 720 / 2.
    EXPECT_EQ(bare->getCenterLabel()->getPosition(), eng::Vec2(34, 500 - 114));
    EXPECT_EQ(bare->getTitleLabel()->getFontName(), "DroidSans-Bold");
    EXPECT_EQ(bare->getTitleLabel()->getPosition(), eng::Vec2(360, 500 - 46));
}

TEST_F(DialogTest, TouchesNeverReachThePageUnderneath) {
    BaseButton* under = BaseButton::createWithSpriteFrameName("button/blueHBtn.png");
    // With the scale effect off, the click is expected straight after the tap, so this test can
    // use tap without waiting.
    under->setScaleEffect(false);
    under->setPosition(1100, 600);  // outside the frame
    under->setOnClicked(page, clickHandler(&Page::onClick));
    page->addChild(under);
    const eng::Vec2 onUnder = centreOf(under);
    BaseLandDialog* d = dialog(BaseLandDialog::kDefaultStyle);
    d->setBgStyle(BaseLandDialog::BgDarkMask);
    // Both taps miss the dialog's buttons and its frame, so it is the mask that has to take them.
    tap(onUnder);
    tap(eng::Vec2(5, 700));
    EXPECT_TRUE(page->clicks.empty());
    // Removing the dialog takes its mask out of the way at once; the same tap now reaches the
    // button.
    d->removeFromParent();
    tap(onUnder);
    EXPECT_EQ(page->clicks, std::vector<eng::Node*>{under});
}

TEST_F(DialogTest, HidingTheDialogHidesItsButtonsAndShowingPopsTheFrame) {
    BaseLandDialog* d = dialog(BaseLandDialog::kDefaultStyle);
    d->setPopupEnable(true);
    d->setVisible(false);
    EXPECT_FALSE(d->getOkBtn()->isVisible());
    EXPECT_FALSE(d->getBackBtn()->isVisible());
    d->setVisible(true);
    EXPECT_TRUE(d->getOkBtn()->isVisible());
    EXPECT_TRUE(d->getDialogBg()->isPopping());
    // The frame starts at 0.8 while the mask stays at full size, since a shrunken mask would
    // uncover the edges of the window.
    EXPECT_FLOAT_EQ(d->getDialogBg()->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(d->getMask()->getScale(), 1.0f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(d->getDialogBg()->getScale(), 1.0f);
}

TEST_F(DialogTest, DestroyingADialogFreesItsFramePicture) {
    const std::string key = "res-default/uiBg/dialogBg.png";
    // Created directly, not through the helper, because the helper's extra reference would keep
    // the dialog and its picture alive.
    BaseLandDialog* d = BaseLandDialog::createWithBtn(65);
    page->addChild(d);
    ASSERT_NE(eng::TextureCache::shared().textureForKey(key), nullptr);
    d->removeFromParent();
    // Removal just drops the parent's reference; the dialog is destroyed, and the picture freed,
    // when the frame ends.
    frames(1);
    EXPECT_EQ(eng::TextureCache::shared().textureForKey(key), nullptr);
}

class NoticeTest : public uitest::UiFixture {
protected:
    /// Kept alive by the test too, so it can be looked at after it left.
    BasePopupNotify* notice() {
        BasePopupNotify* n = BasePopupNotify::create();
        kept.push_back(n);
        return n;
    }
    std::vector<eng::RefPtr<eng::Node>> kept;
};

TEST_F(NoticeTest, APopNoticeWithTheDefaultsIsGoneAfterOneSecond) {
    // The local variable hides the method of the same name, hence the explicit this.
    BasePopupNotify* notice = this->notice();
    notice->setNotifyContainer(BaseSprite::createWithSpriteFrameName("button/okHBtnStr.png"));
    // The notice takes the size of its container and places it in the middle.
    EXPECT_EQ(notice->getContentSize(), eng::Size(200, 64));
    EXPECT_EQ(notice->getNotifyContainer()->getPosition(), eng::Vec2(100, 32));
    page->addChild(notice);
    notice->showNotify();
    EXPECT_FLOAT_EQ(notice->getScale(), 0.75f);
    // At 59 frames, about 0.98 s, the notice is still there at full scale; the sixtieth removes
    // it.
    frames(59);
    EXPECT_EQ(notice->getParent(), page);
    EXPECT_FLOAT_EQ(notice->getScale(), 1.0f);
    frames(1);
    EXPECT_EQ(notice->getParent(), nullptr);
}

TEST_F(NoticeTest, ThePlainNoticeWaitsItsTimeAndANewContainerReplacesTheOld) {
    BasePopupNotify* notice = this->notice();
    eng::Node* first = eng::Node::create();
    first->setContentSize(eng::Size(10, 10));
    notice->setNotifyContainer(first);
    eng::Node* second = eng::Node::create();
    second->setContentSize(eng::Size(40, 20));
    // A new container removes the old one and the notice takes the new size, so it holds one
    // container at a time.
    notice->setNotifyContainer(second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), notice);
    EXPECT_EQ(notice->getContentSize(), eng::Size(40, 20));
    page->addChild(notice);
    notice->setShowDurTime(2.0f);
    // The qualified call goes past the popup version to the plain one, which waits for the time
    // set above: still there at 1.9 s, gone by 2.1 s.
    notice->BaseNotify::showNotify();
    seconds(1.9f);
    EXPECT_EQ(notice->getParent(), page);
    seconds(0.2f);
    EXPECT_EQ(notice->getParent(), nullptr);
}

TEST_F(NoticeTest, NoticeReports) {
    BasePopupNotify* notice = this->notice();
    eng::LogCapture log;
    // Without a parent the notice logs an error and starts no action, so it can be added and shown
    // later.
    notice->showNotify();
    EXPECT_EQ(notice->getNumberOfRunningActions(), 0u);
    page->addChild(notice);
    // An unknown style is logged, yet the notice still leaves after about a second and does not
    // stay on the page.
    notice->setDialogStyle(2);
    notice->showNotify();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"BasePopupNotify::showNotify error! parent is null!",
                                                     "BasePopupNotify unknow dialog type=2"}));
    seconds(1.05f);
    EXPECT_EQ(notice->getParent(), nullptr);
}
