// The targets panel shown before a stage and the thunder target catcher: where
// their tiles go, how the catcher counts, when the stage's targets are met and
// how it tells of the last landing, and the counts drawn falling in a battle.

#include "battle/BattleBlock.h"
#include "battle/screen/AnimCatcherItem.h"
#include "battle/screen/AnimCatcherPanel.h"
#include "battle/screen/GateTargetItem.h"
#include "battle/screen/GateTargetPanel.h"
#include "device/ResolutionUtils.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "screen/GateBoardFixture.h"
#include "stage/StageMgr.h"

#include <cmath>

namespace {

/// Counts the move-done calls it hears.
class DoneCounter : public eng::Node {
public:
    static DoneCounter* create() { return eng::createAutoreleased<DoneCounter>(); }
    // The node argument is ignored, so a test only learns how often it was called.
    void onDone(eng::Node*) { ++calls; }
    int calls = 0;
};

// Each entry starts with the block kind and then the count to collect. The kinds stand out of
// order, 5, 2, 99, 7, 1, so a catcher that merely kept the order given would fail the sorted
// check. Kind 99 is the ice and comes third, at tile index 2.
std::vector<StageThunderInfo> fiveTargets()
{
    return {{5, 4, 1}, {2, 6, 1}, {99, 3, 1}, {7, 2, 1}, {1, 2, 1}};
}

} // namespace

class GateTargetPanelTest : public GateBoardFixture {
protected:
    void SetUp() override
    {
        GateBoardFixture::SetUp();
        // A fatal failure in openStage leaves only that function, but GoogleTest then skips the
        // test body, so the tests can use board() without checking it for null.
        openStage(7);
    }
};

TEST_F(GateTargetPanelTest, FourTilesTakeTheCornersAFifthTheOriginAndTheCatcherListsAllByKind)
{
    GateTargetPanel* panel = GateTargetPanel::create();
    panel->setThunderInfos(fiveTargets());
    board()->addChild(panel, 2000);
    frames(1);
    const auto& tiles = panel->getTargetItems();
    ASSERT_EQ(tiles.size(), 5u);
    const float w = GateTargetPanel::kTargetAreaWidth;
    const float h = GateTargetPanel::kTargetAreaHeight;
    // Each anchor is the tile's corner as a share of the area, so the tile reaches inwards from
    // there: at (w, h) the anchor is (1, 1). The fifth tile gets the same place and anchor as the
    // third.
    const struct {
        float x, y, ax, ay;
    } places[] = {{0, h, 0, 1}, {w, h, 1, 1}, {0, 0, 0, 0}, {w, 0, 1, 0}, {0, 0, 0, 0}};
    for (size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tiles[i]->getPosition(), eng::Vec2(places[i].x, places[i].y));
        EXPECT_EQ(tiles[i]->getAnchorPoint(), eng::Vec2(places[i].ax, places[i].ay));
    }
    // The ice picture is shrunk by 0.6 on top of the resolution's scale: 0.886 * 0.6 = 0.5316 in
    // high resolution, plain 0.6 otherwise.
    const float base = ResolutionUtils::isHighRes() ? 0.886f : 1.0f;
    EXPECT_FLOAT_EQ(tiles[2]->getPicture()->getScale(), base * 0.6f) << "the ice tile";
    EXPECT_FLOAT_EQ(tiles[0]->getPicture()->getScale(), base);
    EXPECT_EQ(panel->getBlockPos(42), eng::Vec2::ZERO) << "a kind without a tile";
    tiles[1]->animCry();
    EXPECT_FALSE(tiles[1]->getCountLabel()->isVisible());
    tiles[2]->animCry();
    EXPECT_TRUE(tiles[2]->getCountLabel()->isVisible()) << "ice does not cry";

    AnimCatcherPanel* catcher = AnimCatcherPanel::create();
    catcher->setThunderInfos(fiveTargets());
    board()->addChild(catcher, 2000);
    frames(1);
    std::vector<int> kinds;
    // Starts above any real position so that the first item passes. The comparison is strict, so
    // two items at the same height fail too.
    float lastY = 1e9f;
    for (TargetItemReport* item : catcher->getCatcherItems()) {
        kinds.push_back(item->getBlockType());
        auto* node = dynamic_cast<AnimCatcherItem*>(item);
        EXPECT_LT(node->getPositionY(), lastY) << "placed top down by kind";
        lastY = node->getPositionY();
    }
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 5, 7, 99}));
    // Calling front() on an empty list is no risk here, as GoogleTest evaluates the streamed
    // message only when the check fails.
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

TEST_F(GateTargetPanelTest, TheCatcherCountsDownToItsMarkAndIsMetOnlyWhenEveryPlaceIs)
{
    AnimCatcherPanel* catcher = AnimCatcherPanel::create();
    // Kind 3 needs two blocks and kind 99 one. No frame is run in this test, so every count below
    // changes while the flights are still under way.
    catcher->setThunderInfos({{3, 2, 1}, {99, 1, 1}});
    board()->addChild(catcher, 2000);
    auto* picture = catcher->getItem(3);
    auto* ice = catcher->getItem(99);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(ice, nullptr);

    catcher->collectFrom(eng::Vec2(600, 300), 3, picture);
    catcher->checkGameOver();
    EXPECT_EQ(picture->getBlockCount(), 1) << "the count drops at the collect, not at the landing";
    EXPECT_TRUE(catcher->isAnimMoving());
    catcher->collectFrom(eng::Vec2(600, 300), 99, ice);
    catcher->checkGameOver();
    EXPECT_FALSE(catcher->isGameOver()) << "one place is still open";
    // The first of these two takes kind 3 from 1 to 0, and the second is one too many and must
    // leave it at 0.
    catcher->collectFrom(eng::Vec2(600, 300), 3, picture);
    catcher->collectFrom(eng::Vec2(600, 300), 3, picture);
    catcher->checkGameOver();
    EXPECT_EQ(picture->getBlockCount(), 0) << "never below 0";
    EXPECT_TRUE(picture->isFull());
    EXPECT_TRUE(catcher->isGameOver());
    EXPECT_TRUE(picture->getCompleted()->isVisible());
    EXPECT_FALSE(picture->getCountLabel()->isVisible());
}

TEST_F(GateTargetPanelTest, TheMoveDoneListenerHearsOncePerLandingOfTheLastFlight)
{
    AnimCatcherPanel* catcher = AnimCatcherPanel::create();
    catcher->setThunderInfos({{3, 5, 1}});
    board()->addChild(catcher, 2000);
    DoneCounter* counter = DoneCounter::create();
    board()->addChild(counter);
    catcher->setOnAnimMoveDone(counter, clickHandler(&DoneCounter::onDone));
    catcher->collectFrom(eng::Vec2(600, 300), 3, catcher->getItem(3));
    // The second flight starts at 0.4 s. Nothing may be heard by 1.0 s and exactly one call by 1.5
    // s, so flights that overlap share a single call.
    run(0.4f);
    catcher->collectFrom(eng::Vec2(600, 300), 3, catcher->getItem(3));
    run(0.6f);
    EXPECT_EQ(counter->calls, 0) << "a flight is still in the air";
    run(0.5f);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_FALSE(catcher->isAnimMoving());
    catcher->collectFrom(eng::Vec2(600, 300), 3, catcher->getItem(3));
    run(1.5f);
    EXPECT_EQ(counter->calls, 1) << "the listener is forgotten once called";
    // The listener has to be set again before it can hear another landing.
    catcher->setOnAnimMoveDone(counter, clickHandler(&DoneCounter::onDone));
    catcher->collectFrom(eng::Vec2(600, 300), 3, catcher->getItem(3));
    run(1.5f);
    EXPECT_EQ(counter->calls, 2);
}

TEST_F(GateTargetPanelTest, TheTargetsFlyIntoTheCatcherAtTheStartAndTheirCountFallsAsBlocksAreCollected)
{
    // Stage 8 (from 0: 7) is a thunder stage with one picture target.
    AnimCatcherPanel* catcher = board()->getCatcher();
    ASSERT_NE(catcher, nullptr);
    const StageThunderInfo target = StageMgr::shared().getPlayingStageInfo().getThunderInfos().at(0);
    AnimCatcherItem* item = catcher->getItem(target.getElimBlockType());
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->getItemIcon()->isVisible()) << "the place waits for its picture";
    // This moment must fall within the target's flight from the panel, so a change to the timing
    // of the battle's opening moves it.
    run(3.7f);
    EXPECT_TRUE(catcher->isAnimMoving()) << "the target flies in from the panel";
    ASSERT_TRUE(runUntilPlaying());
    EXPECT_TRUE(item->getItemIcon()->isVisible());
    const eng::Image before = shot();
    save(before, "gate-catcher-before.png");
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();

    const eng::Rect place = item->getBoundingBox();
    // The bounding box is in the parent's space, so the parent converts it, not the item itself.
    const eng::Vec2 corner = item->getParent()->convertToWorldSpace(place.origin);
    const int x0 = static_cast<int>(corner.x);
    // World y grows upwards but image rows count downwards. With the corner at y 300 and a height
    // of 80, the rows run from 340 up to, but not including, 420. The 720 is openStage's default
    // height and must change with it.
    const int y1 = 720 - static_cast<int>(corner.y);
    const int y0 = y1 - static_cast<int>(place.size.height);
    const int x1 = x0 + static_cast<int>(place.size.width);

    // Not every hinted pair need hold the target's kind, so pairs are played until the count first
    // drops, for at most 60 * 0.2 = 12 s. A round without a hint just waits.
    for (int i = 0; i < 60 && item->getBlockCount() == target.getElimBlockCount(); ++i) {
        playHint();
        run(0.2f);
    }
    ASSERT_LT(item->getBlockCount(), target.getElimBlockCount());
    // The loop stops as soon as the count drops; the extra second lets the label and the place
    // catch up before they are read and drawn.
    run(1.0f);
    EXPECT_EQ(item->getCountLabel()->getString(), std::to_string(item->getBlockCount()));
    const eng::Image after = shot();
    save(after, "gate-catcher-after.png");
    int changed = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = before.pixel(x, y);
            const uint8_t* q = after.pixel(x, y);
            // A pixel counts as changed when its red, green and blue differences add up to more
            // than 60: 25 + 25 + 5 = 55 is ignored, 30 + 30 + 5 = 65 counts. Slight shifts in
            // shade therefore don't pass for a new number.
            changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 10) << "the place's count is drawn anew";
}
