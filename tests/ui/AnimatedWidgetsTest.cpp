/*
 * Plays animated widgets forward through simulated game frames and compares their state with
 * values worked out by hand. A test configures a widget, adds it to the fixture's page so that its
 * actions run, then advances time with frames() or seconds() and reads back position, percentage,
 * visibility or child count. The order matters: durations, handlers and slide order are set before
 * the widget is started, and time moves only when a test asks. Callbacks land in lists or counters
 * on page objects, which lets a test tell one call from two.
 */
#include "UiFixture.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "ui/BaseFireWorks.h"
#include "ui/BaseFloatSprite.h"
#include "ui/BaseLight.h"
#include "ui/BaseMarquee.h"
#include "ui/BaseProgressBar.h"
#include "ui/BaseProgressFromTo.h"
#include "ui/BaseShake.h"

#include <cmath>

using uitest::Page;

class AnimatedWidgetsTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Repeats the same lrand48() sequence in every test, so a failure in a test that draws
        // random numbers can be reproduced. It comes after the base SetUp, so draws made there
        // cannot shift the sequence.
        srand48(11);
    }
};

namespace {

// Counts action callbacks. It derives from Page because the action takes a target object together
// with a member function, and the test adds it to the page so the autoreleased object outlives the
// frames that call it.
class Counter : public Page {
public:
    static Counter* create() { return eng::createAutoreleased<Counter>(); }
    void onStep() { ++steps; }
    int steps = 0;
};

} // namespace

TEST_F(AnimatedWidgetsTest, ProgressActionCallsBackAfterEveryStep) {
    Counter* counter = Counter::create();
    page->addChild(counter);
    eng::ProgressTimer* timer = eng::ProgressTimer::create(eng::Sprite::create());
    page->addChild(timer);
    BaseProgressFromTo* action = BaseProgressFromTo::create(0.5f, 100, 0);
    action->setOnUpdate(counter, &Counter::onStep);
    timer->runAction(action);
    frames(10);
    EXPECT_EQ(counter->steps, 10);
    // 30 frames make up the 0.5 s action, so 10 of them use a third of it: 100 - 33.3 leaves about
    // 66.7. The further 30 frames below overrun the end by 10, and the count must still stop at
    // 30.
    EXPECT_NEAR(timer->getPercentage(), 100 - 100 * 10 / 30.0f, 0.5f);
    frames(30);
    EXPECT_EQ(counter->steps, 30);
    EXPECT_EQ(timer->getPercentage(), 0);
}

TEST_F(AnimatedWidgetsTest, ProgressBarEmptiesAndTimesOutOnce) {
    BaseProgressBar* bar = BaseProgressBar::create();
    bar->setDureTime(1.0f);
    bar->setOnTimeOut(page, clickHandler(&Page::onClick));
    page->addChild(bar);
    bar->setProgressLength(546);
    EXPECT_EQ(bar->getContentSize(), eng::Size(546, 40));
    EXPECT_EQ(bar->getBorder()->getContentSize(), eng::Size(546, 40));
    eng::ProgressTimer* timer = bar->getProgressTimer();
    ASSERT_NE(timer, nullptr);
    // The fill is inset by 6 on each side of the 546 x 40 border: 546 - 12 = 534 and 40 - 12 = 28.
    // Its position (273, 20) is the border's centre.
    EXPECT_EQ(timer->getContentSize(), eng::Size(534, 28));
    EXPECT_EQ(timer->getPosition(), eng::Vec2(273, 20));
    EXPECT_EQ(timer->getMidpoint(), eng::Vec2(0, 1));
    EXPECT_EQ(timer->getBarChangeRate(), eng::Vec2(1, 0));
    seconds(0.5f);
    EXPECT_NEAR(timer->getPercentage(), 50, 2);
    EXPECT_TRUE(page->clicks.empty());
    // Brings the total to 1.1 s, just past the 1 s duration, so the time-out has been reported
    // once. The extra second further down would expose a countdown that restarts or reports again.
    seconds(0.6f);
    EXPECT_EQ(page->clicks, std::vector<eng::Node*>{bar});
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
    seconds(1);
    EXPECT_EQ(page->clicks.size(), 1u);
}

TEST_F(AnimatedWidgetsTest, ProgressBarWithoutHandlerStopsSilentlyAndStopLeavesItPartlyFilled) {
    BaseProgressBar* silent = BaseProgressBar::create();
    silent->setDureTime(0.5f);
    page->addChild(silent);
    silent->setProgressLength(200);
    // Runs past the 0.5 s duration with no handler set: the bar must still empty and end its
    // action without calling anything.
    seconds(0.7f);
    EXPECT_EQ(silent->getProgressTimer()->getPercentage(), 0);
    EXPECT_EQ(silent->getProgressTimer()->getNumberOfRunningActions(), 0u);

    BaseProgressBar* bar = BaseProgressBar::create();
    bar->setDureTime(2.0f);
    bar->setOnTimeOut(page, clickHandler(&Page::onClick));
    page->addChild(bar);
    bar->setProgressLength(300);
    seconds(0.5f);
    // A quarter of the 2 s has gone, so about 75 percent is left. Waiting 3 s more goes beyond the
    // original end, which proves that stopping both freezes the fill and drops the time-out.
    bar->stopProgress();
    const float left = bar->getProgressTimer()->getPercentage();
    seconds(3);
    EXPECT_EQ(bar->getProgressTimer()->getPercentage(), left);
    EXPECT_NEAR(left, 75, 2);
    EXPECT_TRUE(page->clicks.empty());
}

TEST_F(AnimatedWidgetsTest, MarqueeItems) {
    BaseMarquee* marquee = BaseMarquee::create();
    eng::LogCapture log;
    marquee->setItems({});
    eng::Node* only = eng::Node::create();
    marquee->setItems({only});
    // Items can be given only once: this second list is refused with a log line and the first item
    // stays. The empty list above is refused too, but does not count as given, since the list
    // after it is accepted.
    marquee->setItems({eng::Node::create()});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"BaseMarquee add items empty error!!",
                                                     "BaseMarquee add items before error!!"}));
    EXPECT_EQ(marquee->getItems(), std::vector<eng::Node*>{only});
    EXPECT_FALSE(only->isVisible());
    marquee->setStayTime(1.0f);
    page->addChild(marquee);
    EXPECT_TRUE(only->isVisible());
    // With a single item there is no other one to change to, so the index stays 0 over three stay
    // times. The later 0.4 s looks for a fade or slide that would have started anyway.
    for (int turn = 0; turn < 3; ++turn) {
        seconds(1.0f);
        EXPECT_EQ(marquee->getCurrentIndex(), 0);
    }
    seconds(0.4f);
    EXPECT_TRUE(only->isVisible());
    EXPECT_EQ(only->getOpacity(), 255);
}

TEST_F(AnimatedWidgetsTest, MarqueeShowsOneItemAtATimeAndNeverTheSameTwice) {
    BaseMarquee* marquee = BaseMarquee::create();
    std::vector<eng::Node*> items;
    for (int i = 0; i < 3; ++i) items.push_back(eng::Node::create());
    marquee->setItems(items);
    // The argument is the index to avoid, which is how a marquee keeps from showing the same item
    // twice in a row. The result is random, hence the many tries.
    for (int i = 0; i < 200; ++i) EXPECT_NE(marquee->randomIndex(1), 1);
    marquee->setSliderOrder(BaseMarquee::SlideFromRandom);
    marquee->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    page->addChild(marquee);
    EXPECT_NE(marquee->getCurrentIndex(), 0);
    EXPECT_EQ(items[1]->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    auto shown = [&] {
        int n = 0;
        for (eng::Node* item : items) n += item->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 1);
    int previous = marquee->getCurrentIndex();
    for (int turn = 0; turn < 6; ++turn) {
        // Samples fall at 4.0 s, 8.0 s, 12.0 s and so on, when the index has changed. Visibility
        // is counted half a second later, once the change of items is over; the next wait is 3.5 s
        // to keep the 4 s rhythm.
        seconds(turn == 0 ? 4.0f : 3.5f);
        EXPECT_NE(marquee->getCurrentIndex(), previous);
        previous = marquee->getCurrentIndex();
        seconds(0.5f);
        EXPECT_EQ(shown(), 1);
        EXPECT_TRUE(items[static_cast<size_t>(previous)]->isVisible());
    }
    // Leaving and entering again starts one cycle, not a second one.
    marquee->removeFromParentAndCleanup(false);
    page->addChild(marquee);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(marquee->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimatedWidgetsTest, ShakeStaysWithinItsStrengthAndEndsOnTheStart) {
    eng::Node* board = eng::Node::create();
    board->setPosition(300, 200);
    page->addChild(board);
    board->runAction(BaseShake::create(0.5f, 16));
    float widest = 0;
    // Stops one frame short of the 30 that 0.5 s takes, so each sample is taken while the shake
    // runs. The widest offset is kept to show that the board really moved, as a shake that does
    // nothing would pass the limits too.
    for (int i = 0; i < 29; ++i) {
        frames(1);
        const eng::Vec2 off = board->getPosition() - eng::Vec2(300, 200);
        EXPECT_LE(std::fabs(off.x), 16.0f);
        EXPECT_LE(std::fabs(off.y), 16.0f);
        widest = std::max(widest, std::fabs(off.x));
    }
    EXPECT_GT(widest, 4.0f);
    frames(2);
    EXPECT_EQ(board->getPosition(), eng::Vec2(300, 200));

    // Stopped early, it also puts the target back.
    eng::Action* shake = board->runAction(BaseShake::createWithStrength(1.0f, 10, 0));
    frames(20);
    EXPECT_EQ(board->getPositionY(), 200);
    board->stopAction(shake);
    EXPECT_EQ(board->getPosition(), eng::Vec2(300, 200));
}

TEST_F(AnimatedWidgetsTest, LightBuildsItsRaysOnceBothValuesAreKnown) {
    BaseLight* light = BaseLight::create();
    EXPECT_EQ(light->getContentSize(), eng::Size(100, 100));
    light->setLightCapacity(6);
    EXPECT_EQ(light->getRayBatch(), nullptr);
    light->setLightImg(ResolutionUtils::getResolvePath("uiBg/baseLight.png"));
    eng::SpriteBatchNode* batch = light->getRayBatch();
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->getChildrenCount(), 6u);
    // Six rays share the circle at 360 / 6 = 60 degrees apart, so the ray at index 2 stands at
    // 120.
    EXPECT_EQ(batch->getChildren()[2]->getRotation(), 120);
    EXPECT_EQ(batch->getPosition(), eng::Vec2(50, 50));
    // Once built, the rays are fixed: a later capacity neither replaces the batch nor adds to its
    // six children.
    light->setLightCapacity(12);
    EXPECT_EQ(light->getRayBatch(), batch);
    EXPECT_EQ(batch->getChildrenCount(), 6u);
    page->addChild(light);
    light->runEffect(true);
    seconds(1.5f);
    // -90 degrees in 1.5 s is a turn of 60 degrees a second in the negative direction.
    EXPECT_NEAR(light->getRotation(), -90, 0.5f);
}

TEST_F(AnimatedWidgetsTest, FireworksBurstInTheSideMargins) {
    for (int i = 0; i < 500; ++i) {
        const eng::Vec2 at = BaseFireWorks::burstPoint(960, lrand48(), lrand48(), lrand48());
        EXPECT_TRUE((at.x >= 50 && at.x <= 229) || (at.x >= 731 && at.x <= 910)) << at.x;
        EXPECT_GE(at.y, 440);
        EXPECT_LE(at.y, 549);
    }
    EXPECT_EQ(BaseFireWorks::burstPoint(960, 179, 109, 1), eng::Vec2(229, 549));
    EXPECT_EQ(BaseFireWorks::burstPoint(960, 180, 110, 2), eng::Vec2(910, 440));
    EXPECT_EQ(BaseFireWorks::burstPoint(500, 7, 0, 1).x, 50);  // no margin: no division by zero

    BaseFireWorks* fireworks = BaseFireWorks::create();
    EXPECT_EQ(fireworks->getContentSize(), eng::Size(1280, 720));
    page->addChild(fireworks);
    fireworks->runFireworks(eng::Vec2(100, 500));
    EXPECT_TRUE(fireworks->isFire());
    ASSERT_EQ(fireworks->getChildrenCount(), 3u);
    auto* first = dynamic_cast<eng::ParticleSystem*>(fireworks->getChildren()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isAutoRemoveOnFinish());
    EXPECT_EQ(first->getPosition(), eng::Vec2(100, 500));
    seconds(5);
    EXPECT_EQ(fireworks->getChildrenCount(), 0u);  // each left by itself

    fireworks->runFireworksRepeat();
    EXPECT_EQ(fireworks->getChildrenCount(), 3u);
    // Just over half a second: the second burst of three has joined the first, whose particles are
    // still alive.
    frames(31);
    EXPECT_EQ(fireworks->getChildrenCount(), 6u);
    // Ends the repetition only; the bursts already in the air finish and remove themselves, as in
    // the single run above.
    fireworks->stopAllActions();
    seconds(5);
    EXPECT_EQ(fireworks->getChildrenCount(), 0u);
}

TEST_F(AnimatedWidgetsTest, FloatSpriteBobsAroundItsStart) {
    BaseFloatSprite* sprite = BaseFloatSprite::createWithSpriteFrameName("icons/coin.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(46, 46));
    sprite->setFloatConfig(eng::Vec2(0, -10), eng::Vec2(0, 6), eng::Vec2(200, 100), 0.5f, 1.0f, 0.5f);
    page->addChild(sprite);
    sprite->runAction(eng::MoveTo::create(10, eng::Vec2(0, 0)));
    // Floating takes over from the unfinished move: one action is left, and the move to (0, 0) no
    // longer pulls the sprite away.
    sprite->runFloat();
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    // The heights follow from the start (200, 100): 0.5 s down to 100 - 10 = 90, 1 s up to 100 + 6
    // = 106, 0.5 s back to 100. At 2.5 s it is at 90 again, so the cycle repeats.
    seconds(0.5f);
    EXPECT_TRUE(sprite->getPosition().fuzzyEquals(eng::Vec2(200, 90), 0.01f));
    seconds(1.0f);
    EXPECT_TRUE(sprite->getPosition().fuzzyEquals(eng::Vec2(200, 106), 0.01f));
    seconds(0.5f);
    EXPECT_TRUE(sprite->getPosition().fuzzyEquals(eng::Vec2(200, 100), 0.01f));
    seconds(0.5f);
    EXPECT_TRUE(sprite->getPosition().fuzzyEquals(eng::Vec2(200, 90), 0.01f));
    EXPECT_EQ(BaseFloatSprite::create("uiBg/baseLight.png")->getSpriteImg(), "res-default/uiBg/baseLight.png");
}
