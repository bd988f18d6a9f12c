/*
 * Labels, the on/off switch and the rolling number are checked through the values they report
 * after setters, taps and stepped frames. Label styles and number formats are compared against
 * tables. The switch is tapped through the fixture and its clicks are read from the page. A roll
 * is set up with a start and a target, ticked every second frame, and reports its end to the same
 * page, so the list of clicks doubles as a count of finished rolls.
 */
#include "UiFixture.h"

#include "engine/render/LabelBMFont.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseRollLabel.h"
#include "ui/BaseSwitcher.h"

using uitest::Page;

class LabelsAndSwitchTest : public uitest::UiFixture {};

TEST_F(LabelsAndSwitchTest, LabelStyles) {
    struct Case {
        int style;
        float size;
        eng::Color3B fill;
        const char* font;
        bool shadow;
    } cases[] = {
        {1, 38, {255, 255, 255}, "DroidSans", false},     {2, 38, {125, 74, 31}, "DroidSans-Bold", false},
        {3, 38, {14, 123, 83}, "DroidSans-Bold", false},  {4, 30, {75, 38, 39}, "DroidSans", false},
        {5, 30, {254, 240, 210}, "DroidSans", true},      {6, 30, {133, 71, 23}, "DroidSans", false},
        {7, 30, {125, 85, 28}, "DroidSans", false},       {8, 22, {157, 138, 105}, "DroidSans", false},
        {9, 30, {11, 155, 237}, "DroidSans", false},      {10, 30, {42, 32, 20}, "DroidSans", false},
        {11, 30, {1, 2, 3}, "DroidSans", false},
    };
    for (const Case& c : cases) {
        BaseLabel* label = BaseLabel::create("Abc", 30);
        // An unusual colour is set before the style, so a row that still reads (1, 2, 3) shows a
        // style that leaves the fill alone. That is the case for 11, which keeps size 30 too.
        label->setFontFillColor(eng::Color3B(1, 2, 3));
        label->setLableStyle(c.style);
        EXPECT_EQ(label->getLableStyle(), c.style);
        EXPECT_EQ(label->getFontSize(), c.size) << c.style;
        EXPECT_EQ(label->getFontFillColor(), c.fill) << c.style;
        EXPECT_EQ(label->getFontName(), c.font) << c.style;
        EXPECT_EQ(label->hasShadow(), c.shadow) << c.style;
    }
    BaseLabel* plain = BaseLabel::create();
    EXPECT_EQ(plain->getFontName(), "DroidSans");
    // Bold works by switching the font name, so turning it off must bring the plain name back.
    plain->setBold(true);
    EXPECT_EQ(plain->getFontName(), "DroidSans-Bold");
    plain->setBold(false);
    EXPECT_EQ(plain->getFontName(), "DroidSans");
    EXPECT_EQ(BaseLabel::ccRedBrown, eng::Color3B(180, 71, 0));
}

TEST_F(LabelsAndSwitchTest, LabelsPopUpAndComeBackToTheirScale) {
    BaseLabelBMFont* number = BaseLabelBMFont::create();
    number->setFntFile("fonts/gameOverScore.fnt");
    number->setString("1,234");
    BaseLabel* text = BaseLabel::create("Hi", 30);
    page->addChild(number);
    page->addChild(text);
    text->setScale(2);
    // The element type is spelled out because the two labels are of different classes and share
    // the popup calls through BaseLayout.
    for (BaseLayout* label : std::initializer_list<BaseLayout*>{number, text}) {
        label->setPopupEnable(true);
        label->popup();
    }
    // The popup starts at 0.8 of each label's own scale, so 2 becomes 1.6 and 1 becomes 0.8.
    EXPECT_FLOAT_EQ(text->getScale(), 1.6f);
    EXPECT_FLOAT_EQ(number->getScale(), 0.8f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(text->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(number->getScale(), 1.0f);
    EXPECT_GT(number->getContentSize().width, 0);
}

TEST_F(LabelsAndSwitchTest, SwitchFlipsOnEveryClickAndCallsItsHandler) {
    BaseSwitcher* toggle = BaseSwitcher::create();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->getContentSize(), eng::Size(120, 56));
    toggle->setPosition(100, 100);
    int data = 3;
    toggle->setOnClicked(page, clickDataHandler(&Page::onData), &data);
    toggle->setClickPriority(107);
    // The priority set on the switch is handed on to the sprite inside it.
    EXPECT_EQ(toggle->getSprite()->getClickPriority(), 107);
    page->addChild(toggle);
    // The off picture is remembered so that the second tap can be shown to bring back the same
    // texture, not just a different one.
    eng::Texture* offPicture = toggle->getSprite()->getTexture();
    tap(eng::Vec2(150, 120));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_NE(toggle->getSprite()->getTexture(), offPicture);
    tap(eng::Vec2(150, 120));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->getSprite()->getTexture(), offPicture);
    // Handlers get the switch as sender, not its inner sprite.
    EXPECT_EQ(page->clicks, (std::vector<eng::Node*>{toggle, toggle}));
    EXPECT_EQ(page->datas, (std::vector<void*>{&data, &data}));
    // 200 to the right of the switch's position is more than its width of 120, so the tap misses
    // and adds no click.
    tap(eng::Vec2(300, 120));
    EXPECT_EQ(page->clicks.size(), 2u);
}

TEST_F(LabelsAndSwitchTest, NumbersShowWithGroupSeparators) {
    struct Case {
        int64_t number;
        const char* text;
    } cases[] = {{0, "0"}, {123, "123"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-45678, "-45,678"}};
    for (const Case& c : cases) EXPECT_EQ(UiServices::numFormat(c.number), c.text);
}

class RollLabelTest : public uitest::UiFixture {
protected:
    BaseRollLabel* roller() {
        BaseRollLabel* label = BaseRollLabel::create();
        label->setFntFile("fonts/gameOverScore.fnt");
        // The finish handler puts the label into the page's clicks, one entry for each roll that
        // ends.
        label->setOnRollFinish(page, clickHandler(&Page::onClick));
        page->addChild(label);
        return label;
    }
    /// Ticks until the roll ends (at most 100).
    int ticks(BaseRollLabel* label) {
        int n = 0;
        // The limit turns a roll that does not end into a failed check instead of a hang.
        while (label->isRolling() && n < 100) {
            frames(2);  // a tick is 0.0333 s
            ++n;
        }
        return n;
    }
};

TEST_F(RollLabelTest, RollsUpInAboutTheRollTimeAndEndsOnTheTarget) {
    BaseRollLabel* label = roller();
    label->setFromNum(0);
    label->setToNum(1000);
    // Fits 15 ticks with the step rounded away from zero: 1000 / 15 = 66.7 becomes 67, and 500 /
    // 15 = 33.3 becomes -34 when rolling down.
    EXPECT_EQ(label->getBulkingStep(), 67);
    label->startRoll();
    const int n = ticks(label);
    // 1000 / 67 takes 15 steps; one more or less is allowed because the tick time is compared in
    // floating point.
    EXPECT_GE(n, 14);
    EXPECT_LE(n, 16);
    EXPECT_EQ(label->getCurrentNum(), 1000);
    EXPECT_EQ(label->getLabel()->getString(), "1,000");
    EXPECT_EQ(label->getContentSize(), label->getLabel()->getContentSize());
    EXPECT_EQ(page->clicks, std::vector<eng::Node*>{label});
}

TEST_F(RollLabelTest, RollsDownAndEqualEndsOnTheFirstTick) {
    BaseRollLabel* label = roller();
    label->setFromNum(500);
    label->setToNum(0);
    EXPECT_EQ(label->getBulkingStep(), -34);
    label->startRoll();
    frames(2);
    EXPECT_EQ(label->getCurrentNum(), 466);
    // Fifteen steps of 34 make 510, more than the 500 to go, so the last step has to stop at the
    // target and not run on to -10.
    ticks(label);
    EXPECT_EQ(label->getCurrentNum(), 0);
    EXPECT_EQ(page->clicks.size(), 1u);

    // Start and target are equal now. The roll still needs one tick to end, and it reports its
    // finish like any other.
    label->setToNum(0);
    label->startRoll();
    frames(3);
    EXPECT_FALSE(label->isRolling());
    EXPECT_EQ(page->clicks.size(), 2u);

    label->setRollTime(0);  // no time: one step
    label->setToNum(250);
    // The whole distance from the current 0 to 250 is one step, which also avoids dividing by a
    // zero time.
    EXPECT_EQ(label->getBulkingStep(), 250);
}

TEST_F(RollLabelTest, AStepOfTheWrongSignStillReachesTheTarget) {
    BaseRollLabel* label = roller();
    label->setFromNum(10);
    label->setBulkingStep(-3);
    label->setToNum(20);
    // Set again because setToNum works out a step of its own. Going from 10 to 20 by -3 would move
    // away from the target for ever if the sign were taken as given.
    label->setBulkingStep(-3);
    label->startRoll();
    ticks(label);
    EXPECT_EQ(label->getCurrentNum(), 20);
    label->setToNum(0);
    label->startRoll();
    // Two ticks from 20 towards 0 leave the number between the two, so a later change would show
    // that stopRoll had not stopped it.
    frames(4);
    label->stopRoll();
    const int stoppedAt = label->getCurrentNum();
    frames(10);
    EXPECT_EQ(label->getCurrentNum(), stoppedAt);
    EXPECT_GT(stoppedAt, 0);
}
