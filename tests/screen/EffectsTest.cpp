/*
 * Runs the battle's moving screen effects (link line, hit notices, count-down, clouds) through
 * simulated frames and checks where their parts stand, when they leave the scene and when they
 * call back. A test puts an effect in the scene, starts it, steps the manual clock to just before
 * and just after an expected moment, and compares the two states. Effects that remove themselves
 * are held by a RefPtr where the test still reads them afterwards. Callbacks land in a counter
 * node, whose count is taken again for each case.
 */
#include "DrawnScreen.h"

#include "battle/BattleBlock.h"
#include "battle/screen/BattleCloud.h"
#include "battle/screen/BattleCountDown.h"
#include "battle/screen/BattleHitShow.h"
#include "battle/screen/BattleLinkLine.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

namespace {

// The link tests compare flower positions directly with block positions, so line and blocks must
// be children of the same area with the line left at its origin.
class EffectsTest : public screentest::DrawnScreen {
protected:
    /// A block centred on `at` in a plain area.
    BattleBlock* blockAt(eng::Node* area, const eng::Vec2& at)
    {
        // The centre anchor makes `at` the middle of the block, which is the point the flower
        // checks measure from. The block becomes a child of the area, so callers may use the
        // pointer as long as the area lives.
        BattleBlock* block = BattleBlock::create();
        block->setContentSize(eng::Size(80, 100));
        block->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        block->setPosition(at);
        area->addChild(block);
        return block;
    }
    std::vector<eng::Vec2> flowerPlaces(const BattleLinkLine* line)
    {
        // Keeps the order of getFlowers(). The tests index into it by leg, so the order along the
        // path matters as much as the places.
        std::vector<eng::Vec2> out;
        for (eng::Sprite* flower : line->getFlowers())
            out.push_back(flower->getPosition());
        return out;
    }
    // A thousandth of a point absorbs float rounding; flowers of neighbouring places are a whole
    // flower apart, far outside it.
    static bool near(const eng::Vec2& a, const eng::Vec2& b) { return a.distance(b) < 1e-3f; }
};

TEST_F(EffectsTest, LinkLegsAreCutToWholeFlowersAndKeepTheirCentres)
{
    eng::Node* area = eng::Node::create();
    scene->addChild(area);
    // The probe is never shown; it only supplies the flower width from which the case lengths are
    // built.
    BattleLinkLine* probe = BattleLinkLine::create();
    const float fw = probe->getFlowerWidth();
    ASSERT_GT(fw, 0);

    // A leg holds one flower more than the whole widths that fit in it, and the rest is split
    // between both ends. For 2.5 widths, 3 flowers span 2 widths and leave 0.5, so 0.25 is cut at
    // each end. For 3.9 widths, 4 flowers span 3 and leave 0.9, so 0.45 is cut.
    const struct {
        float length;
        int flowers;
        float cut; ///< off each end
    } cases[] = {{fw, 2, 0}, {2.5f * fw, 3, fw / 4}, {4 * fw, 5, 0}, {3.9f * fw, 4, 0.45f * fw}};
    for (const auto& c : cases) {
        const eng::Vec2 a(300, 200);
        const eng::Vec2 b(300 + c.length, 200);
        BattleLinkLine* line = BattleLinkLine::create();
        area->addChild(line);
        line->setCorners({blockAt(area, a), blockAt(area, b)});
        const std::vector<eng::Vec2> at = flowerPlaces(line);
        ASSERT_EQ(at.size(), static_cast<size_t>(c.flowers)) << c.length;
        EXPECT_NEAR(at.front().x, a.x + c.cut, 1e-3f) << c.length;
        EXPECT_NEAR(at.back().x, b.x - c.cut, 1e-3f) << c.length;
        // Equal cuts keep the middle of the leg in place. A line that dropped the whole rest at
        // one end would fail here.
        EXPECT_NEAR((at.front().x + at.back().x) / 2, (a.x + b.x) / 2, 1e-3f);
    }
}

TEST_F(EffectsTest, CornersOfAPathHoldAFlowerOfEachLeg)
{
    eng::Node* area = eng::Node::create();
    scene->addChild(area);
    BattleLinkLine* probe = BattleLinkLine::create();
    const float fw = probe->getFlowerWidth();
    const float fh = probe->getFlowerHeight();
    // Up 3.3 flowers, across 2.6, up again 1.7: each leg is cut differently.
    const eng::Vec2 p0(200, 100);
    const eng::Vec2 p1(200, 100 + 3.3f * fh);
    const eng::Vec2 p2(200 + 2.6f * fw, p1.y);
    const eng::Vec2 p3(p2.x, p2.y + 1.7f * fh);
    // Three blocks make two legs and one corner, four make three legs and two corners, so a corner
    // is tested both next to the path's end and between two others.
    for (int blocks : {3, 4}) {
        BattleLinkLine* line = BattleLinkLine::create();
        area->addChild(line);
        std::vector<BattleBlock*> path{blockAt(area, p0), blockAt(area, p1), blockAt(area, p2)};
        if (blocks == 4)
            path.push_back(blockAt(area, p3));
        line->setCorners(path);
        const std::vector<eng::Vec2> at = flowerPlaces(line);
        // Leg one: 3 flowers across 3.3 heights is 4 flowers; leg two 3; leg three 2.
        ASSERT_EQ(at.size(), blocks == 3 ? 7u : 9u);
        // Leg one fills indexes 0 to 3 and leg two 4 to 6, so at[3] is the last flower before the
        // first corner. The count includes at[3] itself; 2 means that leg two begins exactly on
        // it, although the legs are cut by different amounts.
        const eng::Vec2 firstCorner = at[3];
        int onCorner = 0;
        for (const eng::Vec2& p : at)
            onCorner += near(p, firstCorner) ? 1 : 0;
        EXPECT_EQ(onCorner, 2) << blocks;
        if (blocks == 4) {
            // Index 6 ends leg two and 7 starts leg three. Leg two runs level, so both corners
            // must share one height even after the cuts.
            const eng::Vec2 secondCorner = at[6];
            int onSecond = 0;
            for (const eng::Vec2& p : at)
                onSecond += near(p, secondCorner) ? 1 : 0;
            EXPECT_EQ(onSecond, 2);
            EXPECT_NEAR(secondCorner.y, firstCorner.y, 1e-3f);
        }
    }
}

TEST_F(EffectsTest, FlowersBloomInSixStepsAndTheLineIsGoneAfterThem)
{
    eng::Node* area = eng::Node::create();
    scene->addChild(area);
    // The line takes itself out of the area when it is done. This reference keeps it alive so that
    // getParent() can still be asked then.
    eng::RefPtr<BattleLinkLine> line = BattleLinkLine::create();
    area->addChild(line.get());
    line->setCorners({blockAt(area, eng::Vec2(100, 100)), blockAt(area, eng::Vec2(300, 100))});
    eng::SpriteFrame* bud = eng::SpriteFrameCache::shared().spriteFrameByName("flower0.png");
    eng::SpriteFrame* open = eng::SpriteFrameCache::shared().spriteFrameByName("flower3.png");
    // Both frames must exist before they are compared, or the display checks would prove nothing
    // about the bloom.
    ASSERT_TRUE(bud && open);
    EXPECT_TRUE(line->getFlowers().front()->isFrameDisplayed(bud));
    line->runLinkEffect();
    frames(10); // 0.167 s: three steps
    EXPECT_EQ(line->getBloomCount(), 3);
    EXPECT_TRUE(line->getFlowers().back()->isFrameDisplayed(open));
    EXPECT_EQ(line->getParent(), area);
    // 18 frames in all. With three steps done by 0.167 s, a step takes about 0.05 s, and six of
    // them end at 0.3 s.
    frames(8); // 0.3 s
    EXPECT_EQ(line->getParent(), nullptr);
    EXPECT_TRUE(missingAssets().empty());
}

// Offers both callback shapes used here, with and without a sender, and adds them to one count.
// The count is never set back, so tests compare it with a value taken earlier.
class DoneCounter : public eng::Node {
public:
    static DoneCounter* create() { return eng::createAutoreleased<DoneCounter>(); }
    void onDone() { ++calls; }
    void onFinish(eng::Node*) { ++calls; }
    int calls = 0;
};

TEST_F(EffectsTest, NoticesRunTheirStyleTimeAndFadeEveryPart)
{
    // The time on screen is not always the total time that was set: style 1 with 0.6 s lasts 0.6 *
    // 43 / 24 = 1.075 s, and style 2 with 3 s lasts 4 s.
    const struct {
        int style;
        float total;
        float lasts;
    } cases[] = {{0, 1.0f, 1.0f}, {1, 0.6f, 0.6f * 43 / 24}, {2, 3.0f, 4.0f}};
    DoneCounter* counter = DoneCounter::create();
    scene->addChild(counter);
    for (const auto& c : cases) {
        eng::RefPtr<BattleHitShow> notice = BattleHitShow::create();
        notice->setHitMsgTitleSprite("screenEffect/great.png");
        notice->setHitMsgFntFile("fonts/battlePlusTime.fnt");
        notice->setHitMsg("+5s\n");
        notice->setShowStyle(c.style);
        notice->setTotalTime(c.total);
        // A pointer to a member of the derived class does not turn into one of its base by itself,
        // hence the cast. It is valid only because the target passed along really is a
        // DoneCounter.
        notice->setOnShowDone(counter, static_cast<BattleHitShow::DoneHandler>(&DoneCounter::onDone));
        notice->setPosition(640, 360);
        scene->addChild(notice.get());
        const eng::Vec2 start = notice->getPosition();
        notice->showNotify();
        // Read after showNotify(), so a callback fired at once would be swallowed here and the
        // later check for one more call would fail.
        const int calls = counter->calls;
        // Stops about 0.05 s short of the end; the next step goes about 0.05 s past it. For style
        // 0 that is frame 57 and frame 63 around the 60th.
        seconds(c.lasts - 0.05f);
        EXPECT_EQ(notice->getParent(), scene) << c.style;
        EXPECT_EQ(counter->calls, calls) << c.style;
        seconds(0.1f);
        EXPECT_EQ(notice->getParent(), nullptr) << c.style;
        EXPECT_EQ(counter->calls, calls + 1) << c.style;
        // Title, message and notice each carry their own opacity, so a fade that reached only the
        // notice would be caught.
        EXPECT_EQ(notice->getTitleSprite()->getOpacity(), 0) << c.style;
        EXPECT_EQ(notice->getMsgLabel()->getOpacity(), 0) << c.style;
        EXPECT_EQ(notice->getOpacity(), 0) << c.style;
        EXPECT_GT(notice->getPositionY(), start.y) << c.style;
    }
    // An unknown style shows nothing and stays.
    BattleHitShow* still = BattleHitShow::create();
    still->setShowStyle(7);
    scene->addChild(still);
    still->showNotify();
    seconds(2);
    EXPECT_EQ(still->getParent(), scene);
}

TEST_F(EffectsTest, NoticeTakesTheSizeOfItsPartsTitleAboveMessage)
{
    BattleHitShow* notice = BattleHitShow::create();
    notice->setHitMsgTitle("COMBO X5");
    notice->setHitMsgFntFile("fonts/battleCoinNum.fnt");
    notice->setHitMsg("+300");
    const eng::Size title = notice->getTitleLabel()->getContentSize();
    const eng::Size msg = notice->getMsgLabel()->getContentSize();
    ASSERT_GT(title.width, 0);
    ASSERT_GT(msg.width, 0);
    // The wider part sets the width and the heights add up. A title of 200 x 40 over a message of
    // 120 x 30 gives 200 x 70, with the title placed at (100, 70) and the message at (100, 0).
    EXPECT_EQ(notice->getContentSize().width, std::max(title.width, msg.width));
    EXPECT_EQ(notice->getContentSize().height, title.height + msg.height);
    EXPECT_EQ(notice->getTitleLabel()->getPosition(), eng::Vec2(notice->getContentSize().width / 2, title.height + msg.height));
    EXPECT_EQ(notice->getMsgLabel()->getPosition(), eng::Vec2(notice->getContentSize().width / 2, 0));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

TEST_F(EffectsTest, CountDownSaysReadyThenGoAndFinishesAfterOnePointTwoSeconds)
{
    DoneCounter* counter = DoneCounter::create();
    scene->addChild(counter);
    for (bool silent : {false, true}) {
        eng::RefPtr<BattleCountDown> countDown = BattleCountDown::create();
        countDown->setSilentMode(silent);
        countDown->setOnCountFinish(counter, clickHandler(&DoneCounter::onFinish));
        scene->addChild(countDown.get());
        // The recorder lives as long as the test, so the sounds of the previous case must be
        // dropped first.
        effects.keys.clear();
        const int calls = counter->calls;
        countDown->startCountDown();
        EXPECT_EQ(countDown->getReadyPicture()->isVisible(), !silent);
        // The three waits reach 0.95, 1.15 and 1.25 s: only "ready" has sounded at the first, the
        // callback is still due at the second and has come by the third. Silent mode keeps the
        // same timing and drops the picture and the sounds.
        seconds(0.95f);
        const std::vector<std::string> ready{"ready"};
        EXPECT_EQ(effects.keys, silent ? std::vector<std::string>() : ready);
        seconds(0.2f);
        EXPECT_EQ(counter->calls, calls) << silent;
        seconds(0.1f);
        EXPECT_EQ(counter->calls, calls + 1) << silent;
        EXPECT_EQ(countDown->getParent(), nullptr);
        const std::vector<std::string> both{"ready", "go"};
        EXPECT_EQ(effects.keys, silent ? std::vector<std::string>() : both);
    }
}

TEST_F(EffectsTest, APausedCountDownHoldsBothItsPictureAndItsPulse)
{
    DoneCounter* counter = DoneCounter::create();
    scene->addChild(counter);
    // One pause falls in the "ready" part and one shortly before the end at 1.2 s, so both
    // stretches of the count-down are held once.
    for (float pauseAt : {0.5f, 1.1f}) {
        BattleCountDown* countDown = BattleCountDown::create();
        countDown->setOnCountFinish(counter, clickHandler(&DoneCounter::onFinish));
        scene->addChild(countDown);
        const int calls = counter->calls;
        countDown->startCountDown();
        seconds(pauseAt);
        countDown->pauseSchedulerAndActions();
        // Three seconds are far more than the whole count-down, so any timer or action that ran on
        // would finish it here.
        seconds(3);
        EXPECT_EQ(counter->calls, calls) << pauseAt;
        countDown->resumeSchedulerAndActions();
        // Only the time left at the pause plus 0.05 s: 0.75 s after a pause at 0.5. A count-down
        // that started over on resuming would not be done yet.
        seconds(1.2f - pauseAt + 0.05f);
        EXPECT_EQ(counter->calls, calls + 1) << pauseAt;
    }
}

TEST_F(EffectsTest, CloudsDriftLeftAndComeInAgainAtTheRightEdge)
{
    BattleCloud* clouds = BattleCloud::create();
    clouds->setContentSize(eng::Size(1280, 720));
    scene->addChild(clouds);
    const auto& top = clouds->getTopClouds();
    const auto& centre = clouds->getCenterClouds();
    ASSERT_EQ(top.size(), 4u);
    const float w = top[0]->getContentSize().width;
    ASSERT_GT(w, 0);
    EXPECT_EQ(top[0]->getPosition(), eng::Vec2(-60, 720));
    EXPECT_EQ(top[1]->getPosition(), eng::Vec2(2 * w - 180, 720));
    EXPECT_NEAR(centre[3]->getPositionX(), 0.89f * 1280, 1e-3f);
    EXPECT_NEAR(centre[2]->getScale(), 1.0f, 1e-6f);

    seconds(1);
    // The drift moves the batch, not the clouds in it: 14 points a second for the top row and 4
    // for the centre one.
    EXPECT_NEAR(clouds->getTopBatch()->getPositionX(), -14, 0.01f);
    EXPECT_NEAR(clouds->getCenterBatch()->getPositionX(), -4, 0.01f);

    // Fast, until the first top cloud has gone round once.
    clouds->setTopSpeed(600);
    BaseSprite* first = top[0];
    const float x0 = first->getPositionX();
    // A cloud's own x changes only when it is put back at the right, so this loop ends with the
    // first wrap.
    while (first->getPositionX() == x0)
        frames(1);
    const float onScreen = first->getPositionX() + clouds->getTopBatch()->getPositionX();
    EXPECT_LE(onScreen, 1280);
    // One frame at speed 600 moves 10 points, so just after the wrap the cloud may stand at most
    // that far inside the right edge, with 1 point of slack.
    EXPECT_GT(onScreen, 1280 - 600.0f / 60 - 1);
    EXPECT_EQ(first->getPositionY(), 720);
    EXPECT_TRUE(missingAssets().empty());
}

TEST_F(EffectsTest, TopCloudStripLeavesNoGapAcrossAFullTurn)
{
    // The strip wraps with a period of the layer's width plus one cloud: the
    // four clouds must cover that whole ring, or a gap drifts across the sky.
    for (const float width : {960.0f, 1024.0f, 1280.0f}) {
        BattleCloud* clouds = BattleCloud::create();
        clouds->setContentSize(eng::Size(width, 640));
        clouds->setTopSpeed(600);
        scene->addChild(clouds);
        const auto& top = clouds->getTopClouds();
        const float w = top[0]->getContentSize().width;
        // Frames for one whole ring at 10 points each, and two more to pass the seam. For a layer
        // of 960 and a cloud of 300 that is 126 + 2.
        const int turn = static_cast<int>(std::ceil((width + w) / (600.0f / 60))) + 2;
        for (int f = 0; f < turn; ++f) {
            std::vector<std::pair<float, float>> spans;
            for (BaseSprite* cloud : top) {
                const float x = cloud->getPositionX() + clouds->getTopBatch()->getPositionX();
                spans.emplace_back(x, x + cloud->getContentSize().width * cloud->getScale());
            }
            std::sort(spans.begin(), spans.end());
            float covered = 0;
            // Sweeps from the left edge over the sorted spans. With spans up to 400 and from 380
            // to 830, covered grows to 830; if the next one starts at 840 the sweep stops there
            // and 830 falls short of the width.
            for (const auto& [from, to] : spans) {
                if (from > covered)
                    break;
                covered = std::max(covered, to);
            }
            ASSERT_GE(covered, width) << "width " << width << " frame " << f;
            frames(1);
        }
        clouds->removeFromParent();
    }
}

} // namespace
