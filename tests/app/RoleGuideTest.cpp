/*
 * Checks the guide overlay that darkens the screen, points at something and blocks taps until it
 * may be dismissed. The fixture replaces the game's page with a white scene whose touch target
 * reports "screen", so owner->calls shows whether a tap reached the guide, the screen below or
 * neither. The white background also makes the mask measurable: a pixel's grey value tells whether
 * it is masked, clear or covered by artwork. Message guides accept a tap anywhere, indicator
 * guides just one on their target, and both only after an initial wait.
 */
#include "app/RoleGuide.h"
#include "engine/core/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Scale9Sprite.h"
#include "ui/BaseLabel.h"
#include "support/GameFixture.h"
#include "ui/BaseSprite.h"

#include <cstdio>

namespace {

eng::Director& director() { return eng::Director::shared(); }

/// Stands for the screen under a guide: a window-sized touch target behind
/// it, and the receiver of the guide's handlers.
class GuideOwner final : public eng::Node {
public:
    static GuideOwner* create() { return eng::createAutoreleased<GuideOwner>(); }
    void onScreenTapped(eng::Node*) { calls.push_back("screen"); }
    // A null guide gets its own text, so a handler called without its sender fails the comparison
    // instead of passing unnoticed.
    void onSubmit(eng::Node* guide) { calls.push_back(guide ? "plain" : "plain without guide"); }
    void onSubmitData(eng::Node*, void* data) { calls.push_back("data " + std::to_string(*static_cast<int*>(data))); }
    std::vector<std::string> calls;
};

// Screen y grows upwards while image rows start at the top, so the row is flipped: in a 720-high
// image y = 100 is row 619. The first channel is enough, because white under the mask stays grey.
int grey(const eng::Image& image, const eng::Vec2& at) {
    return image.pixel(static_cast<int>(at.x), image.height - 1 - static_cast<int>(at.y))[0];
}

} // namespace

class RoleGuideTest : public GameFixture {
protected:
    /// A plain white screen with a touch target over all of it at the ordinary widget priority.
    void SetUp() override {
        GameFixture::SetUp();
        openPage(MainPage);
        seconds(0.6f);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(eng::Color4B(255, 255, 255, 255)));
        owner = GuideOwner::create();
        scene->addChild(owner.get());
        BaseSprite* below = BaseSprite::create();
        below->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
        // The sprite is created without a picture, so it needs an explicit size to have an area
        // that can be touched.
        below->setContentSize(director().getWinSize());
        below->setOnClicked(owner.get(), clickHandler(&GuideOwner::onScreenTapped));
        below->setCanTouch(true);
        scene->addChild(below);
        director().replaceScene(scene);
        // Lets the scene change take effect before a test adds its guide or taps.
        frames(2);
        page = scene;
    }

    RoleGuide* addGuide(RoleGuide* guide) {
        guide->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
        guide->setPosition(0, 0);
        page->addChild(guide, 11);
        return guide;
    }

    // Builds a guide that speaks and can be dismissed anywhere. It starts through the delayed
    // move-in, so it is invisible for a while although it already blocks taps. Callers that look
    // at it after dismissal must hold a reference.
    RoleGuide* messageGuide() {
        RoleGuide* guide = RoleGuide::create();
        guide->setGuideMsg("A message");
        guide->setTouchFullScreen(true);
        guide->guideMoveInDelay();
        guide->setOnSubmit(owner.get(), clickHandler(&GuideOwner::onSubmit));
        return addGuide(guide);
    }

    RoleGuide* indicatorGuide(const eng::Rect& target, bool fromBottom) {
        RoleGuide* guide = RoleGuide::create();
        guide->setOnSubmit(owner.get(), clickHandler(&GuideOwner::onSubmit));
        // This second call adds the data handler beside the plain one and does not replace it. The
        // pointer refers to a member of the fixture, so it stays valid for the whole test.
        guide->setOnSubmit(owner.get(), clickDataHandler(&GuideOwner::onSubmitData), &data);
        guide->setDestRect(target);
        guide->setOnlyIndicator(true);
        guide->setIndFromBottom(fromBottom);
        guide->guideMoveIn();
        return addGuide(guide);
    }

    eng::RefPtr<GuideOwner> owner;
    eng::Scene* page = nullptr;
    int data = 7;
};

TEST_F(RoleGuideTest, AMessageGuideSwallowsTapsUntilItsArrowHasBobbedThenAnyTapDismissesIt) {
    eng::RefPtr<RoleGuide> guide = messageGuide();
    // During the wait before the move-in, then during the first bob after it.
    seconds(0.4f);
    tap(eng::Vec2(640, 360));
    // About one second in, the character is visible but the guide is not yet ready, so this tap is
    // swallowed too. After another half second isLoaded() holds and a tap counts.
    seconds(0.6f);
    ASSERT_TRUE(guide->getRole()->isVisible());
    tap(eng::Vec2(640, 360));
    EXPECT_TRUE(owner->calls.empty());
    EXPECT_EQ(guide->getParent(), page);

    seconds(0.5f);
    ASSERT_TRUE(guide->isLoaded());
    // On the character itself.
    const eng::Rect role = guide->getRole()->getBoundingBox();
    tap(eng::Vec2(role.getMidX(), role.getMidY()));
    EXPECT_EQ(owner->calls, std::vector<std::string>{"plain"});
    EXPECT_EQ(guide->getParent(), nullptr);
    // Once gone, the screen below takes taps again.
    tap(eng::Vec2(640, 360));
    EXPECT_EQ(owner->calls.back(), "screen");
}

TEST_F(RoleGuideTest, AnIndicatorGuideDismissesOnlyOnItsTargetAndRunsThePlainHandlerFirst) {
    // The target spans x 500 to 620 and y 300 to 390, so (560, 345) is its centre.
    eng::RefPtr<RoleGuide> guide = indicatorGuide(eng::Rect(500, 300, 120, 90), true);
    EXPECT_FALSE(guide->getRole()->isVisible());
    EXPECT_FALSE(guide->getMsgBox()->isVisible());
    seconds(0.3f);
    // On the target, but too early to count.
    tap(eng::Vec2(560, 345));
    seconds(0.5f);
    tap(eng::Vec2(200, 600));
    // Five units left of the target's edge, which shows that the hit area has no generous margin.
    tap(eng::Vec2(495, 345));
    EXPECT_TRUE(owner->calls.empty());
    EXPECT_EQ(guide->getParent(), page);

    tap(eng::Vec2(560, 345));
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"plain", "data 7"}));
    EXPECT_EQ(guide->getParent(), nullptr);
}

TEST_F(RoleGuideTest, TheMaskDarkensAllButTheTargetAndTheArrowPointsAtIt) {
    const eng::Rect target(500, 300, 120, 90);
    struct Case {
        bool fromBottom;
        eng::Vec2 arrow; ///< a point the arrow covers, outside the target
        eng::Vec2 clear; ///< a point the arrow leaves to the mask
    };
    // Each arrow point lies just outside the target, 20 below its bottom edge or 30 above its top
    // edge at 390. The two cases swap the points, so an arrow on the wrong side fails both checks.
    const Case cases[] = {
        {true, eng::Vec2(560, 280), eng::Vec2(560, 420)},
        {false, eng::Vec2(560, 420), eng::Vec2(560, 280)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromBottom ? "from the bottom" : "from the top");
        eng::RefPtr<RoleGuide> guide = indicatorGuide(target, c.fromBottom);
        seconds(0.1f);
        const eng::Image image = shot();
        save(image, c.fromBottom ? "guide-indicator-bottom.png" : "guide-indicator-top.png");
        // White seen through a black mask: an alpha of 100, for example, would leave 255 * 155 /
        // 255 = 155. The checks allow 3 for blending and rounding.
        const int dark = 255 * (255 - RoleGuide::kMaskAlpha) / 255;
        EXPECT_NEAR(grey(image, eng::Vec2(100, 100)), dark, 3);
        EXPECT_NEAR(grey(image, eng::Vec2(1200, 650)), dark, 3);
        EXPECT_NEAR(grey(image, c.clear), dark, 3);
        // A corner of the hole the arrow does not reach.
        EXPECT_EQ(grey(image, eng::Vec2(505, c.fromBottom ? 385 : 305)), 255);
        // The arrow may be lighter or darker than the mask, so just the distance from the mask's
        // grey is tested.
        EXPECT_GT(std::abs(grey(image, c.arrow) - dark), 20);
        // A guide left in place would lay its mask over the next one and darken the screen twice.
        guide->removeFromParent();
    }
}

TEST_F(RoleGuideTest, AMessageGuideShowsTheCharacterAndTheSpeechBoxOnlyAfterItsWait) {
    eng::RefPtr<RoleGuide> guide = messageGuide();
    seconds(0.2f);
    const eng::Image waiting = shot();
    const int dark = 255 * (255 - RoleGuide::kMaskAlpha) / 255;
    // This point lies where the character will later stand, as its box starts at (0, 0). Plain
    // mask grey here means that it has not appeared yet.
    EXPECT_NEAR(grey(waiting, eng::Vec2(60, 100)), dark, 3);
    seconds(1.0f);
    const eng::Image shown = shot();
    save(shown, "guide-message.png");
    const eng::Rect role = guide->getRole()->getBoundingBox();
    const eng::Rect box = guide->getMsgBox()->getBoundingBox();
    EXPECT_EQ(role.origin, eng::Vec2(0, 0));
    // The box overlaps the character by 70: for a width of 300 it would start at x = 230.
    EXPECT_EQ(box.origin, eng::Vec2(role.size.width - 70, 60));
    // The speech box is light, the mask dark.
    EXPECT_GT(grey(shown, eng::Vec2(box.getMidX(), box.getMinY() + 8)), dark + 60);
    EXPECT_FALSE(guide->getMsgLabel()->getString().empty());
}

TEST_F(RoleGuideTest, AGuideOnAPageThatIsNotOnScreenTakesNoTaps) {
    // A page built and replaced in the same frame never enters: its guide must not block the one shown.
    eng::RefPtr<eng::Node> offScreen = eng::Node::create();
    RoleGuide* guide = RoleGuide::create();
    guide->setTouchFullScreen(true);
    guide->guideMoveIn();
    offScreen->addChild(guide);
    // Long enough for a guide on a shown page to become ready, so the result does not depend on
    // the initial wait.
    seconds(1.0f);
    tap(eng::Vec2(640, 360));
    EXPECT_EQ(owner->calls, std::vector<std::string>{"screen"});
}
