// The widgets drawn through the software renderer over the baked pack. Set
// PAIRLINK_SHOT_DIR to keep the pictures.

#include "UiFixture.h"

#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "ui/BaseButton.h"
#include "ui/BaseFireWorks.h"
#include "ui/BaseFloatSprite.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseLandDialog.h"
#include "ui/BaseLight.h"
#include "ui/BaseMarquee.h"
#include "ui/BasePopupNotify.h"
#include "ui/BaseProgressBar.h"
#include "ui/BaseRollLabel.h"
#include "ui/BaseSprite.h"
#include "ui/BaseSwitcher.h"

#include <cstdlib>
#include <string>

namespace {

// Sums red, green and blue, so the range is 0 to 765 and alpha plays no part. A design y of 600
// reads row 119.
int brightness(const eng::Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, 720 - 1 - y);  // rows top-down, y up in design
    return p[0] + p[1] + p[2];
}

// Flips y as brightness does but keeps the channels apart, for checks on which colour dominates.
eng::Color4B colourAt(const eng::Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, 720 - 1 - y);
    return eng::Color4B(p[0], p[1], p[2], p[3]);
}

/// The summed colour difference of two pictures over a rectangle (y up).
long difference(const eng::Image& a, const eng::Image& b, int x0, int y0, int w, int h) {
    // Compares channel sums, so a pixel that changes hue but keeps its sum counts as equal. The
    // right and top edges of the rectangle are exclusive.
    long sum = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) sum += std::abs(brightness(a, x, y) - brightness(b, x, y));
    return sum;
}

} // namespace

class WidgetShowcaseTest : public uitest::UiFixture {
protected:
    // The base SetUp has to come first, because it creates the page that the background is added
    // to.
    void SetUp() override {
        UiFixture::SetUp();
        // A fixed seed makes whatever draws from the drand48 family repeat from run to run.
        srand48(5);
        BaseSprite* background = BaseSprite::create("mainBg/mainBg.jpg");
        background->setAnchorPoint(eng::Vec2::ZERO);
        // The negative order keeps the background behind widgets added with the default order.
        page->addChild(background, -10);
    }

    // Anchors the button at its middle, so x and y are its centre and the pixel checks can be
    // worked out from them. A null caption leaves the image alone.
    BaseButton* button(const char* image, const char* caption, float x, float y) {
        BaseButton* b = BaseButton::createWithSpriteFrameName(image);
        if (caption) b->setLabelFrameName(caption);
        b->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        b->setPosition(x, y);
        page->addChild(b);
        return b;
    }
};

TEST_F(WidgetShowcaseTest, ButtonsAndSwitches) {
    BaseButton* plain = button("button/blueHBtn.png", "button/okHBtnStr.png", 200, 600);
    BaseButton* lit = button("button/blueHBtn.png", "button/okHBtnStr.png", 520, 600);
    lit->setHighLightEffect(true);
    // With scaling off, the pressed button keeps its size and the press shows in the highlight
    // alone, which the pixel comparison below depends on. The caption and tile buttons are set up
    // the same way.
    lit->setScaleEffect(false);
    BaseButton* caption = button("button/greenHBtn.png", "button/backHBtnStr.png", 840, 600);
    caption->setImgDownEffect(true);
    caption->setScaleEffect(false);
    BaseButton* round = button("button/redRBtn.png", "button/backRBtnStr.png", 1120, 600);
    round->setHasNew(true, "icons/newNotify.png", false);
    BaseButton* spark = button("button/yellowBtn.png", "button/startGameBtnStr.png", 260, 400);
    spark->setSparkEffect(true, 0.2f);
    BaseButton* tile = button("propDspBtn.png", nullptr, 600, 400);
    tile->setImgDownEffect(true);
    tile->setScaleEffect(false);
    BaseButton* cross = button("button/cross.png", nullptr, 800, 400);
    cross->setScale(1.5f);
    BaseSwitcher* on = BaseSwitcher::create();
    on->setOn(true);
    on->setPosition(950, 380);
    page->addChild(on);
    BaseSwitcher* off = BaseSwitcher::create();
    off->setPosition(1100, 380);
    page->addChild(off);
    // A bounce caught at its widest.
    BaseButton* bouncing = button("button/redHBtn.png", "button/againBtnStr.png", 640, 180);

    // Runs 36 frames: the 0.2 given to the spark effect plus 0.4 more.
    seconds(0.2f + 0.4f);  // the sweep under way
    // No frame runs between here and the rest picture, so these four shots share one instant. The
    // running spark therefore adds no difference of its own, and the checks can ask for exact
    // equality away from the pressed button.
    press(BaseNode::absCenterWorldPos(*lit));
    const eng::Image litShot = shot();
    release(BaseNode::absCenterWorldPos(*lit));
    press(BaseNode::absCenterWorldPos(*caption));
    const eng::Image captionShot = shot();
    release(BaseNode::absCenterWorldPos(*caption));
    press(BaseNode::absCenterWorldPos(*tile));
    const eng::Image tileShot = shot();
    release(BaseNode::absCenterWorldPos(*tile));
    const eng::Image rest = shot();
    press(BaseNode::absCenterWorldPos(*bouncing));
    // A press alone passes no time, so three frames (0.05 s) let the bounce grow before the
    // picture. This comes after the rest shot because it moves every other animation on as well.
    frames(3);
    const eng::Image bounce = shot();
    release(BaseNode::absCenterWorldPos(*bouncing));
    save(rest, "ui-buttons.png");
    save(litShot, "ui-buttons-highlight.png");
    save(captionShot, "ui-buttons-caption-down.png");
    save(tileShot, "ui-buttons-tile-down.png");
    save(bounce, "ui-buttons-bounce.png");

    // The highlight brightens the image, not the picture around it.
    EXPECT_GT(brightness(litShot, 440, 600), brightness(rest, 440, 600) + 30);
    // The point lies 80 above the centre of the lit button, outside its image, while the check
    // before it samples 80 left of the centre, inside it.
    EXPECT_EQ(brightness(litShot, 520, 680), brightness(rest, 520, 680));
    // The pressed caption and the pressed tile differ from their rest pictures.
    EXPECT_GT(difference(captionShot, rest, 740, 570, 200, 60), 20000);
    // This rectangle surrounds the plain button, centred at (200, 600), which must not react when
    // another button is pressed.
    EXPECT_EQ(difference(captionShot, rest, 60, 570, 280, 60), 0);
    // Over 100 x 100 pixels the limit means an average change of more than 10 per pixel, so a few
    // altered edge pixels would not pass.
    EXPECT_GT(difference(tileShot, rest, 550, 350, 100, 100), 100000);
    // Left of the plain button the picture is untouched by the others.
    EXPECT_EQ(colourAt(rest, 200, 600), colourAt(litShot, 200, 600));
    (void)plain;
    (void)round;
    (void)spark;
}

TEST_F(WidgetShowcaseTest, LabelsInTheirStyles) {
    // Added before the labels so that they draw on top of it.
    eng::LayerColor* panel = eng::LayerColor::create(eng::Color4B(255, 247, 228, 235), 1180, 640);
    panel->setPosition(50, 40);
    page->addChild(panel);
    for (int style = 1; style <= 10; ++style) {
        BaseLabel* label = BaseLabel::create("Style " + std::to_string(style) + " 风格", 30);
        label->setLableStyle(style);
        label->setAnchorPoint(eng::Vec2(0, 0.5f));
        // Two columns of five: styles 1 to 5 at x 90, the rest at 560, each row 70 lower. Style 7
        // gives (7 - 1) % 5 = 1 and lands at (560, 570).
        label->setPosition(style <= 5 ? 90.0f : 560.0f, 640.0f - static_cast<float>((style - 1) % 5) * 70);
        page->addChild(label);
    }
    eng::LayerColor* dark = eng::LayerColor::create(eng::Color4B(40, 30, 60, 255), 1100, 150);
    dark->setPosition(90, 70);
    page->addChild(dark);
    BaseLabelBMFont* score = BaseLabelBMFont::create();
    score->setFntFile("fonts/gameOverScore.fnt");
    score->setString("98,765");
    score->setPosition(300, 145);
    page->addChild(score);
    BaseRollLabel* roll = BaseRollLabel::create();
    roll->setFntFile("fonts/mainCoinNum.fnt");
    roll->setPosition(700, 125);
    roll->setFromNum(0);
    roll->setToNum(1234567);
    page->addChild(roll);
    // Started once the font, both numbers and the parent are in place.
    roll->startRoll();
    // Twelve frames are 0.2 s, short enough to picture the digits on the way; the further second
    // below lets the roll finish.
    frames(12);
    const eng::Image rolling = shot();
    seconds(1);
    const eng::Image done = shot();
    save(rolling, "ui-labels-rolling.png");
    save(done, "ui-labels.png");
    // Asks for the exact target, so a roll that stops short or overshoots fails.
    EXPECT_EQ(roll->getCurrentNum(), 1234567);
    EXPECT_GT(roll->getContentSize().width, 100);
}

TEST_F(WidgetShowcaseTest, DialogsInTheirStyles) {
    BaseLandDialog* standard = BaseLandDialog::createWithBtn(BaseLandDialog::kDefaultStyle);
    standard->setTitleMsg("提示");
    standard->setCenterMsg("确定要退出游戏吗？\nYour progress is saved on this device.");
    page->addChild(standard);
    const eng::Image standardShot = shot();
    save(standardShot, "ui-dialog-74.png");
    // Each dialog leaves the page before the next one is added, so every picture holds a single
    // dialog.
    standard->removeFromParent();

    BaseLandDialog* crossed = BaseLandDialog::createWithBtn(98);
    crossed->setBgStyle(BaseLandDialog::BgDarkMask);
    crossed->setTitleMsg("Close cross");
    crossed->setCenterMsg("A dark backdrop, the OK button below the frame and the close cross in its corner.");
    page->addChild(crossed);
    const eng::Image crossShot = shot();
    save(crossShot, "ui-dialog-98.png");
    crossed->removeFromParent();

    BaseLandDialog* bare = BaseLandDialog::createWithBtn(65);
    bare->setBgStyle(BaseLandDialog::BgDarkMask);
    bare->setCenterMsg("A dialog without buttons.");
    page->addChild(bare);
    const eng::Image bareShot = shot();
    save(bareShot, "ui-dialog-65.png");
    bare->removeFromParent();
    // The bare page serves as the reference for the backdrop check. No frames run in this test, so
    // it differs from the dialog pictures by the dialog alone. A reference brightness of 400
    // requires less than 300 under the backdrop.
    const eng::Image nothing = shot();

    // The dark backdrop darkens the page outside the frame.
    EXPECT_LT(brightness(crossShot, 100, 650), brightness(nothing, 100, 650) * 3 / 4);
    // The cross is drawn in the frame's top-right corner (a red button).
    const eng::Color4B cross = colourAt(crossShot, 280 + 720 - 44, 160 + 500 - 44 - 15);
    // The sample is at (956, 601), which is 44 in from the right and 59 below the top of a frame
    // spanning (280, 160) to (1000, 660). Red well ahead of blue rules out grey and white.
    EXPECT_GT(cross.r, cross.b + 60);
}

TEST_F(WidgetShowcaseTest, NoticeAndAnimatedWidgets) {
    // SetUp does not load this atlas, and the notice image below comes from it, so it has to be
    // added first.
    eng::SpriteFrameCache::shared().addSpriteFramesWithFile("res-default/battlePage.plist");
    // The notice leaves the page by itself when its time is up. This reference keeps it alive, so
    // the parent check at the end reads a live object.
    eng::RefPtr<BasePopupNotify> notice = BasePopupNotify::create();
    notice->setNotifyContainer(BaseSprite::createWithSpriteFrameName("screenEffect/gameOver.png"));
    notice->setShowDurTime(2);
    notice->setPopupTime(0.25f);
    notice->setFromScale(1.0f);
    notice->setToScale(1.4f);
    notice->setPosition(640, 600);
    page->addChild(notice.get());
    notice->showNotify();

    BaseProgressBar* bar = BaseProgressBar::create();
    // Ten seconds for the full bar: the test runs 12 + 138 frames, or 2.5 s, which leaves 75
    // percent.
    bar->setDureTime(10);
    bar->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    bar->setPosition(640, 440);
    page->addChild(bar);
    bar->setProgressLength(546);

    BaseLight* light = BaseLight::create();
    light->setLightImg(ResolutionUtils::getResolvePath("uiBg/baseLight.png"));
    light->setLightCapacity(6);
    light->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    light->setPosition(250, 220);
    page->addChild(light);
    light->runEffect(false);
    // Placed at the same point as the light and added after it, so the coin draws over the glow.
    BaseSprite* coin = BaseSprite::createWithSpriteFrameName("icons/coinAward.png");
    coin->setPosition(250, 220);
    page->addChild(coin);

    BaseMarquee* marquee = BaseMarquee::create();
    std::vector<eng::Node*> items;
    for (const char* text : {"第一条消息", "Second message", "Third message"}) {
        BaseLabel* label = BaseLabel::create(text, 32);
        label->setLableStyle(5);
        items.push_back(label);
    }
    // The labels have no parent yet, so they are handed over before any frame runs.
    marquee->setItems(items);
    marquee->setStayTime(1);
    marquee->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    marquee->setPosition(640, 330);
    page->addChild(marquee);

    BaseFloatSprite* floating = BaseFloatSprite::createWithSpriteFrameName("icons/gemAward.png");
    floating->setFloatConfig(eng::Vec2(0, -10), eng::Vec2(0, 6), eng::Vec2(640, 160), 0.6f, 0.6f, 0.3f);
    floating->setPosition(640, 160);
    page->addChild(floating);
    floating->runFloat();

    BaseFireWorks* fireworks = BaseFireWorks::create();
    page->addChild(fireworks, 5);
    fireworks->runFireworks(eng::Vec2(1050, 220));

    seconds(0.2f);
    const eng::Image early = shot();
    save(early, "ui-effects-early.png");
    // By 2.5 s the notice has used up its 0.25 s popup and its 2 s on show.
    seconds(2.3f);  // the notice is gone, the bar a quarter down
    const eng::Image later = shot();
    save(later, "ui-effects.png");

    EXPECT_EQ(notice->getParent(), nullptr);
    EXPECT_NEAR(bar->getProgressTimer()->getPercentage(), 75, 1);
    // Green fill near the left end of the bar, none near the right end.
    const eng::Color4B left = colourAt(later, 640 - 230, 440);
    // A bar of 546 centred on 640 spans 367 to 913, and three quarters of it ends near 776. So x
    // 410 falls within the fill and x 880 beyond it.
    const eng::Color4B right = colourAt(later, 640 + 240, 440);
    EXPECT_GT(left.g, left.r + 40);
    EXPECT_LT(right.g, right.r + 40);
}
