/*
 * Taps are fed straight into the director's touch dispatcher, and a page records which widgets
 * reported a click. The fixture starts a scene and puts the page in it first; the button helper
 * then adds overlapping buttons that differ in priority, parent and visibility, so the recorded
 * senders show who won the touch. Lower priority numbers are served first. The later tests leave
 * touch aside and step frames or read positions to check popups, placing, world coordinates and
 * eased moves.
 */
#include "engine/actions/Actions.h"
#include "engine/core/TouchDispatcher.h"
#include "support/EngineFixture.h"
#include "ui/BaseLayer.h"
#include "ui/BaseNode.h"

namespace {

using Phase = eng::TouchDispatcher::Phase;

// Collects click senders in order. The pointers are compared by identity and not followed, so an
// entry may outlive its widget.
class Page : public BaseLayer {
public:
    static Page* create() { return eng::createAutoreleased<Page>(); }
    void onButton(eng::Node* sender) { clicks.push_back(sender); }
    std::vector<eng::Node*> clicks;
};

} // namespace

class BaseNodeTest : public EngineFixture {
protected:
    void SetUp() override {
        // The engine has to be up before a scene can run, and the page must be in the running
        // scene, because a widget is registered for touches while it is in the scene.
        EngineFixture::SetUp();
        scene = runScene();
        page = Page::create();
        scene->addChild(page);
    }

    /// A 100 × 40 button centred at (200, 100), touchable at `priority`.
    BaseNode* button(int priority = BaseTouchDelegate::kDefaultClickPriority, eng::Node* parent = nullptr) {
        BaseNode* b = BaseNode::create();
        b->setContentSize(eng::Size(100, 40));
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        b->setPosition(200, 100);
        b->setClickPriority(priority);
        b->setCanTouch(true);
        b->setOnClicked(page, clickHandler(&Page::onButton));
        (parent ? parent : page)->addChild(b);
        return b;
    }

    void press(const eng::Vec2& at) { director().getTouchDispatcher().handleTouch(Phase::Began, at); }
    void move(const eng::Vec2& to) { director().getTouchDispatcher().handleTouch(Phase::Moved, to); }
    void release(const eng::Vec2& at) { director().getTouchDispatcher().handleTouch(Phase::Ended, at); }
    void tap(const eng::Vec2& at) {
        press(at);
        release(at);
    }

    eng::Scene* scene = nullptr;
    Page* page = nullptr;
    // The helper's button spans x 150 to 250 and y 80 to 120, so this point hits it off centre,
    // while the other lies 150 to the right of its edge at the same height.
    const eng::Vec2 inside{220, 110};
    const eng::Vec2 outside{400, 110};
};

TEST_F(BaseNodeTest, TapClicksOnlyWhenItBeginsAndEndsInside) {
    BaseNode* b = button();
    tap(inside);
    EXPECT_EQ(page->clicks, std::vector<eng::Node*>{b});
    page->clicks.clear();

    press(inside);
    // A pending click is visible between press and release, and is gone once the release has
    // landed outside.
    EXPECT_TRUE(b->getDoClick());
    move(outside);
    release(outside);
    EXPECT_TRUE(page->clicks.empty());
    EXPECT_FALSE(b->getDoClick());

    // Leaving the button in mid-drag does not cancel the click for good; what counts is where the
    // finger is when it lifts.
    press(inside);
    move(outside);
    move(inside);
    release(inside);
    EXPECT_EQ(page->clicks.size(), 1u);

    // A press that misses is not claimed, so the release over the button has nothing to complete
    // and the count stays at 1.
    press(outside);
    release(inside);
    EXPECT_EQ(page->clicks.size(), 1u);
}

TEST_F(BaseNodeTest, WidgetInsideAnInvisibleParentNeitherClaimsNorClicks) {
    eng::Node* panel = eng::Node::create();
    page->addChild(panel);
    BaseNode* b = button(BaseTouchDelegate::kDefaultClickPriority, panel);
    // Both buttons cover the same spot. This one has the much higher number 20000, so it gets the
    // tap when the other does not claim it.
    BaseNode* behind = button(20000);
    panel->setVisible(false);
    tap(inside);
    EXPECT_EQ(page->clicks, std::vector<eng::Node*>{behind});  // not swallowed by the hidden one
    panel->setVisible(true);
    // The second case swaps the roles: the parent is visible and the widget itself is hidden.
    b->setVisible(false);
    page->clicks.clear();
    tap(inside);
    EXPECT_EQ(page->clicks, std::vector<eng::Node*>{behind});
}

TEST_F(BaseNodeTest, LeavingTheSceneUnregistersAndReturningRestoresThePriority) {
    BaseNode* front = button(50);
    BaseNode* back = button(100);
    eng::TouchDispatcher& touches = director().getTouchDispatcher();
    // Removing without cleanup ends the registration but keeps the touchable flag, which is what
    // lets addChild register the widget again under its old priority 50, ahead of 100.
    front->removeFromParentAndCleanup(false);
    EXPECT_FALSE(touches.isRegistered(front));
    EXPECT_TRUE(front->getCanTouch());
    page->addChild(front);
    EXPECT_TRUE(touches.isRegistered(front));
    tap(inside);
    EXPECT_EQ(page->clicks, std::vector<eng::Node*>{front});
    // A new priority while registered re-registers at once.
    front->setClickPriority(200);
    // The order is now 100 before 200, so the same tap goes to the other button.
    tap(inside);
    EXPECT_EQ(page->clicks.back(), back);
    front->setCanTouch(false);
    EXPECT_FALSE(touches.isRegistered(front));
    back->setPriority(300);
    EXPECT_EQ(back->getClickPriority(), 100);  // the stored priority stays
}

TEST_F(BaseNodeTest, ClickBanBlocksEveryButtonUntilRemoved) {
    BaseNode* b = button(100);
    page->addClickBan();
    // Bans are not counted: two calls are undone by the one removeClickBan below.
    page->addClickBan();
    EXPECT_TRUE(page->isClickBan());
    ASSERT_NE(page->getMaskBan(), nullptr);
    // At 20 the mask is served before the button at 100, and being as large as the window it takes
    // the touch wherever it lands.
    EXPECT_EQ(page->getMaskBan()->getClickPriority(), 20);
    EXPECT_EQ(page->getMaskBan()->getContentSize(), director().getWinSize());
    tap(inside);
    tap(eng::Vec2(5, 5));
    EXPECT_TRUE(page->clicks.empty());
    page->removeClickBan();
    EXPECT_FALSE(page->isClickBan());
    tap(inside);
    EXPECT_EQ(page->clicks, std::vector<eng::Node*>{b});
}

TEST_F(BaseNodeTest, ClickHandlerMayRemoveTheWidget) {
    struct Closer : Page {
        static Closer* create() { return eng::createAutoreleased<Closer>(); }
        void close(eng::Node* sender) { sender->removeFromParent(); }
    };
    Closer* dialog = Closer::create();
    page->addChild(dialog);
    BaseNode* b = button(100, dialog);
    b->setOnClicked(dialog, clickHandler(&Closer::close));
    tap(inside);
    EXPECT_EQ(dialog->getChildrenCount(), 0u);
    // The removed button can still be read here, since destruction waits for the next frame. After
    // that frame b dangles and must not be used; the last tap checks that the dispatcher kept no
    // reference to it.
    EXPECT_FALSE(director().getTouchDispatcher().isRegistered(b));
    frames(1);  // destroyed here
    tap(inside);
}

TEST_F(BaseNodeTest, PopupTwiceRunsOnceAndEndsAtTheStartingScale) {
    BaseNode* b = button();
    b->setScale(1.125f);
    b->popup();
    EXPECT_EQ(b->getScale(), 1.125f);  // disabled: nothing happens
    b->setPopupEnable(true);
    b->popup();
    // The popup starts at 0.8 of the current scale: 1.125 * 0.8 = 0.9.
    EXPECT_FLOAT_EQ(b->getScale(), 0.9f);
    // Six frames are 0.1 s, which leaves the popup in mid-flight for the second call. A restart
    // would take the half-grown scale as the one to return to, so the scale must not jump and one
    // action must be running.
    frames(6, 1.0f / 60);
    const float midway = b->getScale();
    b->popup();
    EXPECT_EQ(b->getScale(), midway);
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
    frames(30, 1.0f / 60);
    EXPECT_FLOAT_EQ(b->getScale(), 1.125f);
    EXPECT_FALSE(b->isPopping());
    b->setVisible(false);
    b->setVisible(true);  // showing pops up again
    EXPECT_TRUE(b->isPopping());
}

TEST_F(BaseNodeTest, LayoutPlacesThePlacerInItsParent) {
    BaseNode* panel = BaseNode::create();
    panel->setContentSize(eng::Size(400, 300));
    panel->setPosition(17, 23);
    EXPECT_EQ(panel->getPlacer(), panel);
    panel->centerIn(page);
    EXPECT_EQ(panel->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    // Centring sets the anchor to the middle and replaces the earlier (17, 23) with half of the
    // page's 960 × 640.
    EXPECT_EQ(panel->getPosition(), eng::Vec2(480, 320));
    eng::Node* other = eng::Node::create();
    other->setAnchorPoint(eng::Vec2(0.3f, 1));
    panel->setPlacer(other);
    // Handing over a placer resets its anchor, so the odd anchor is set again below to show which
    // axis each call touches.
    EXPECT_EQ(other->getAnchorPoint(), eng::Vec2::ZERO);
    other->setAnchorPoint(eng::Vec2(0.3f, 1));
    // Works on x alone: anchor x becomes 0.5 and position x 400 / 2 = 200, while anchor y keeps
    // its 1.
    panel->horizontal(panel);
    EXPECT_EQ(other->getAnchorPoint(), eng::Vec2(0.5f, 1));
    EXPECT_EQ(other->getPositionX(), 200);
    panel->vertical(panel);
    EXPECT_EQ(other->getPosition(), eng::Vec2(200, 150));
}

TEST_F(BaseNodeTest, WorldCornersAndCentres) {
    eng::Node* area = eng::Node::create();
    area->setPosition(100, 50);
    page->addChild(area);
    BaseNode* block = BaseNode::create();
    block->setContentSize(eng::Size(80, 100));
    block->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    block->setScale(1.13f);
    block->setPosition(40, 50);
    area->addChild(block);
    // The anchor is at (100 + 40, 50 + 50) = (140, 100) in the world. Half the scaled size is 45.2
    // × 56.5, which puts the lower-left corner at (94.8, 43.5).
    EXPECT_TRUE(block->getAbsWorldPos().fuzzyEquals(eng::Vec2(140 - 40 * 1.13f, 100 - 50 * 1.13f), 1e-3f));
    EXPECT_TRUE(block->getAbsCenterWorldPos().fuzzyEquals(eng::Vec2(140, 100), 1e-3f));
    block->setAnchorPoint(eng::Vec2::ZERO);
    // With the anchor in the corner the same position is now the lower-left point, so the centre
    // moves to (185.2, 156.5).
    EXPECT_TRUE(block->getAbsCenterWorldPos().fuzzyEquals(eng::Vec2(140 + 40 * 1.13f, 100 + 50 * 1.13f), 1e-3f));
    EXPECT_EQ(block->getRoot(), scene);
    // Without a parent the node's own position serves as its world position.
    BaseNode* loose = BaseNode::create();
    loose->setPosition(5, 6);
    EXPECT_EQ(loose->getAbsWorldPos(), eng::Vec2(5, 6));
    EXPECT_FALSE(loose->isTouchInside(eng::Vec2(5, 6)));
}

TEST_F(BaseNodeTest, EasedMovesEndOnTheTarget) {
    eng::Node* item = eng::Node::create();
    page->addChild(item);
    BaseLayer::moveSineOut(item, eng::Vec2(-300, 0), eng::Vec2(40, 60), 0.6f);
    EXPECT_EQ(item->getPosition(), eng::Vec2(-300, 0));
    // 40 frames are about 0.67 s, past the 0.6 s of the move, so the exact target can be compared.
    // The next move is given no start and leaves from where the item is; its 61 frames likewise
    // pass 1 s.
    frames(40, 1.0f / 60);
    EXPECT_EQ(item->getPosition(), eng::Vec2(40, 60));
    BaseNode::moveExponentialOut(item, eng::Vec2(0, 0), 1.0f);
    frames(61, 1.0f / 60);
    EXPECT_EQ(item->getPosition(), eng::Vec2(0, 0));
}
