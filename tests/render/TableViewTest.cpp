/*
 * Drives table views by setting offsets in code and by feeding touches to the dispatcher, then
 * checks offsets, cells and pixels. Pages supplies the cells and records what the table reports,
 * while Recorder is a second touch target that shows whether a touch got past the table. The
 * fixture has a scene running before a test adds its table, and frames() steps the director and
 * returns the last picture. The offset is 0 at the content's lower end and falls to view height
 * minus content height at its upper end.
 */
#include "sdl/SdlFixture.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDelegate.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/LayerColor.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/TableView.h"

using namespace eng;
using Phase = TouchDispatcher::Phase;

namespace {

// Cells of 64 x `height`, each a colour layer; counts the cells it made.
class Pages final : public TableViewDataSource, public TableViewDelegate {
public:
    Pages(unsigned count, float height) : m_count(count), m_height(height) {}
    unsigned numberOfCellsInTableView(TableView*) override { return m_count; }
    Size tableCellSizeForIndex(TableView*, unsigned) override { return Size(64, m_height); }
    // A reused cell still has the colour of its former index, so the colour is set on each call,
    // whether the cell is new or not. made grows only when the queue has nothing to give, which
    // makes it the measure of reuse.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            // Tag 1 is how the layer is found again when the cell comes back from the queue.
            cell->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 64, m_height), 0, 1);
            ++made;
        }
        // The red value tells which cell a pixel belongs to: index 0 gives 10 and index 7 gives
        // 150. It fits a byte up to index 12, which gives 250.
        static_cast<LayerColor*>(cell->getChildByTag(1))->setColor(Color3B(static_cast<uint8_t>(10 + idx * 20), 0, 0));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }

    int made = 0;
    int scrolled = 0;
    std::vector<unsigned> touched;

private:
    unsigned m_count;
    float m_height;
};

// Claims each touch offered to it and counts them. The dispatcher is given the address of a local
// object, so a test must remove it before it goes out of scope.
class Recorder final : public TouchDelegate {
public:
    bool ccTouchBegan(const Touch&) override {
        ++began;
        return true;
    }
    int began = 0;
};

class TableViewTest : public testsupport::SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        Director::shared().reset();
        Director::shared().setDesignResolution(64, 64);
        Director::shared().setRenderer(renderer.get());
        SceneDrawer::install();
        scene = Scene::create();
        Director::shared().runWithScene(scene.get());
    }
    void TearDown() override {
        // The fixture's own reference goes first, then the director is reset and the pool cleared,
        // all before the base class takes down the renderer.
        scene = nullptr;
        Director::shared().reset();
        AutoreleasePool::shared().clear();
        SdlFixture::TearDown();
    }
    // Each pass advances time by 1/60 second, so frames(90) is one and a half seconds of
    // scrolling. The picture is the one from the last pass.
    Image frames(int n) {
        Image shot;
        for (int i = 0; i < n; ++i) {
            renderer->beginFrame();
            Director::shared().mainLoop(1.0f / 60);
            renderer->endFrame(&shot);
        }
        return shot;
    }
    RefPtr<Scene> scene;
};

} // namespace

// Eight pages of 64 make 512 of content in a view of 64, so offsets run from 64 - 512 = -448 to 0.
TEST_F(TableViewTest, BottomUpPagesReuseCellsAndClampOffsetsSetInCode) {
    Pages pages(8, 64);
    TableView* table = TableView::create(&pages, Size(64, 64));
    table->setTableDelegate(&pages);
    table->setBounceable(false);
    table->setVerticalFillOrder(TableView::FillOrder::BottomUp);
    table->reloadData();
    scene->addChild(table);
    frames(1);
    EXPECT_EQ(table->getContainerSize().height, 512);
    ASSERT_TRUE(table->cellAtIndex(0));
    // Cells exist only around the view: page 2 starts at 128, well past the 64 that show.
    EXPECT_FALSE(table->cellAtIndex(2));
    EXPECT_EQ(table->getMinContainerOffset().y, -448);

    // Page 5 covers 320 to 384, so an offset of -320 brings it into view and page 0 is given up.
    // With bounce off, the calls after this one are clamped to -448 and 0.
    table->setContentOffset(Vec2(0, -64 * 5), false);
    EXPECT_TRUE(table->cellAtIndex(5));
    EXPECT_FALSE(table->cellAtIndex(0));
    table->setContentOffset(Vec2(0, -10000), false);
    EXPECT_EQ(table->getContentOffset().y, -448);
    EXPECT_TRUE(table->cellAtIndex(7));
    table->setContentOffset(Vec2(0, 500), false);
    EXPECT_EQ(table->getContentOffset().y, 0);
    // Between stops two pages show at once: at -16 the view holds 48 of page 0 and 16 of page 1.
    // The limit of three covers the whole test, the jumps above included.
    for (int y = 0; y <= 448; y += 16) table->setContentOffset(Vec2(0, static_cast<float>(-y)));
    EXPECT_LE(pages.made, 3);  // cells come back from the reuse queue
    EXPECT_GT(pages.scrolled, 10);

    Image shot = frames(1);  // the last page fills the view in its colour
    // Page 7 has red 10 + 7 * 20 = 150.
    EXPECT_EQ(testsupport::pixelAt(shot, 32, 32).r, 150);
}

// Two rows of 20 make 40 of content in a view of 30, so the top shows at offset 30 - 40 = -10.
TEST_F(TableViewTest, TopDownShortListStartsAtTheTopAndClipsToTheView) {
    Pages rows(2, 20);
    RefPtr<LayerColor> back = LayerColor::create(Color4B(0, 0, 255, 255));
    scene->addChild(back.get());
    TableView* table = TableView::create(&rows, Size(64, 30));
    table->setVerticalFillOrder(TableView::FillOrder::TopDown);
    table->setPosition(0, 10);  // the view spans y 10..40
    scene->addChild(table);
    EXPECT_EQ(table->offsetOfIndex(0).y, 20);  // container 40 tall, row 0 at its top
    EXPECT_EQ(table->offsetOfIndex(1).y, 0);
    EXPECT_EQ(table->getContentOffset().y, -10);  // opened at the top
    Image shot = frames(1);
    // Picture rows count from the top and design y from the bottom, hence 63 - y. With the view at
    // y 10 and the offset at -10, the content starts at y 0: row 1 covers 0 to 20 and row 0 covers
    // 20 to 40.
    EXPECT_EQ(testsupport::pixelAt(shot, 32, 63 - 35).r, 10);   // row 0
    EXPECT_EQ(testsupport::pixelAt(shot, 32, 63 - 15).r, 30);   // row 1, inside the view
    EXPECT_EQ(testsupport::pixelAt(shot, 32, 63 - 5).b, 255);   // row 1 below the view: clipped
}

TEST_F(TableViewTest, DragScrollsDeceleratesAndTapsReachTheCell) {
    Pages pages(8, 64);
    TableView* table = TableView::create(&pages, Size(64, 64));
    table->setTableDelegate(&pages);
    table->setVerticalFillOrder(TableView::FillOrder::BottomUp);
    table->setTouchPriority(1004);
    table->setSwallowTouches(false);
    scene->addChild(table);
    Recorder behind;
    // The lower number is asked first, so the table at 1004 sees a touch before this one at 1005.
    Director::shared().getTouchDispatcher().addTargetedDelegate(&behind, 1005, true);
    frames(1);
    auto& touches = Director::shared().getTouchDispatcher();
    // The content follows the finger one to one: from y 40 down to 0 moves the offset from 0 to
    // -40.
    touches.handleTouch(Phase::Began, Vec2(32, 40));
    touches.handleTouch(Phase::Moved, Vec2(32, 20));
    touches.handleTouch(Phase::Moved, Vec2(32, 0));
    EXPECT_EQ(behind.began, 1);  // the table does not swallow
    EXPECT_EQ(table->getContentOffset().y, -40);
    touches.handleTouch(Phase::Ended, Vec2(32, 0));
    frames(10);
    const float after = table->getContentOffset().y;
    EXPECT_LT(after, -60);  // it glides on after the finger lifts
    // Two more seconds let the glide run out, and it must stop within range. The drag must not
    // count as a tap, so no cell was reported.
    frames(120);
    EXPECT_GE(table->getContentOffset().y, -448);
    EXPECT_TRUE(pages.touched.empty());

    // An offset of -128 is two pages, so page 2 fills the view. The finger lifts one unit from
    // where it went down, and that still counts as a tap.
    table->setContentOffset(Vec2(0, -128));
    touches.handleTouch(Phase::Began, Vec2(32, 32));
    touches.handleTouch(Phase::Ended, Vec2(32, 33));
    ASSERT_EQ(pages.touched.size(), 1u);
    EXPECT_EQ(pages.touched[0], 2u);
    touches.removeDelegate(&behind);
}

// The same tap is sent twice. Without swallowing, both the button and the table get it; with
// swallowing on, the table's count goes to 2 while the button's stays at 1.
TEST_F(TableViewTest, ButtonsInCellsAndWidgetsBehindStayClickableUnlessTheViewSwallows) {
    Pages rows(4, 32);
    TableView* table = TableView::create(&rows, Size(64, 64));
    table->setTableDelegate(&rows);
    scene->addChild(table);
    Recorder button;  // an ordinary widget's priority, after the view's
    Director::shared().getTouchDispatcher().addTargetedDelegate(&button, 10000, true);
    frames(1);
    auto& touches = Director::shared().getTouchDispatcher();
    touches.handleTouch(Phase::Began, Vec2(32, 40));
    touches.handleTouch(Phase::Ended, Vec2(32, 40));
    EXPECT_EQ(button.began, 1);
    EXPECT_EQ(rows.touched.size(), 1u);  // the view saw the tap too
    table->setSwallowTouches(true);
    touches.handleTouch(Phase::Began, Vec2(32, 40));
    touches.handleTouch(Phase::Ended, Vec2(32, 40));
    EXPECT_EQ(button.began, 1);
    EXPECT_EQ(rows.touched.size(), 2u);
    touches.removeDelegate(&button);
}

// Three pages make 192 of content, so the range is 64 - 192 = -128 to 0. With bounce on, a drag
// may leave that range until the finger lifts.
TEST_F(TableViewTest, BouncingViewSpringsBackIntoRange) {
    Pages pages(3, 64);
    TableView* table = TableView::create(&pages, Size(64, 64));
    table->setBounceable(true);
    scene->addChild(table);
    frames(1);
    auto& touches = Director::shared().getTouchDispatcher();
    touches.handleTouch(Phase::Began, Vec2(32, 10));
    touches.handleTouch(Phase::Moved, Vec2(32, 30));
    touches.handleTouch(Phase::Moved, Vec2(32, 50));  // pulls the bottom page up past its end
    // The finger rose from 10 to 50, so the offset is 40 beyond the upper limit of 0.
    EXPECT_EQ(table->getContentOffset().y, 40);
    touches.handleTouch(Phase::Ended, Vec2(32, 50));
    frames(90);
    EXPECT_EQ(table->getContentOffset().y, 0);

    table->setContentOffset(Vec2(0, -1000));  // bounce on: code may go past the end
    EXPECT_EQ(table->getContentOffset().y, -1000);
    table->setBounceable(false);
    // With bounce off the same call is clamped to -128.
    table->setContentOffset(Vec2(0, -1000));
    EXPECT_EQ(table->getContentOffset().y, -128);
}
