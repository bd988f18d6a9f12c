#include "app/GateHardLayer.h"
#include "app/GateLayer.h"
#include "app/RoleGuide.h"
#include "engine/core/Scene.h"
#include "support/GameFixture.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"

namespace {

template <class T>
std::vector<T*> childrenOf(eng::Node* node) {
    std::vector<T*> out;
    for (eng::Node* child : node->getChildren()) {
        if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
    }
    return out;
}

} // namespace

class GateLayerTest : public GameFixture {
protected:
    void settle() { seconds(0.6f); }
    GateLayer* map() { return SceneMgr::shared().getGatePage(); }
    void openMap(int width = 1280, int height = 720) {
        openPage(GatePage, width, height);
        seconds(1.0f);
        ASSERT_NE(map(), nullptr);
    }
    /// Removes the first-time guides, as a player who has seen them has none.
    void dropGuides() {
        for (RoleGuide* guide : childrenOf<RoleGuide>(map())) guide->removeFromParent();
    }
    void tapButton(BaseButton* button) {
        tap(BaseNode::absCenterWorldPos(*button));
        seconds(0.4f);
    }
};

TEST_F(GateLayerTest, TheSideAndCornerButtonsSlideToTheirPlacesInEveryScreenClass) {
    struct Case {
        int width, height;
        float iconScale, bottomScale, margin;
    };
    for (const Case& c : {Case{960, 640, 1.0f, 0.7f, 2}, Case{1280, 720, 1.2f, 0.85f, 4},
                          Case{1024, 768, 1.2f, 0.85f, 4}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        openMap(c.width, c.height);
        dropGuides();
        const float w = static_cast<float>(c.width), hWin = static_cast<float>(c.height);
        BaseButton* achieve = map()->getAchieveBtn();
        BaseButton* egg = map()->getEggBtn();
        const eng::Size icon = achieve->getContentSize() * c.iconScale;
        const float d = (hWin - 4 * icon.height - 80 - 112) / 5;
        EXPECT_FLOAT_EQ(achieve->getScale(), c.iconScale);
        EXPECT_EQ(achieve->getPosition(), eng::Vec2(c.margin + icon.width / 2, icon.height / 2 + d + 112));
        EXPECT_EQ(egg->getPosition(), eng::Vec2(c.margin + icon.width / 2, icon.height * 1.5f + 2 * d + 112));
        const eng::Size back = map()->getBackBtn()->getContentSize() * c.bottomScale;
        EXPECT_EQ(map()->getBackBtn()->getPosition(), eng::Vec2(back.width / 2 + 4, back.height / 2 + 4));
        const eng::Size hard = map()->getHardBtn()->getContentSize() * c.bottomScale;
        EXPECT_EQ(map()->getHardBtn()->getPosition(), eng::Vec2(w - hard.width / 2 - 4, hard.height / 2 + 4));
        // Nothing of them overlaps another.
        const eng::Rect boxes[] = {achieve->getBoundingBox(), egg->getBoundingBox(),
                                   map()->getBackBtn()->getBoundingBox(), map()->getHardBtn()->getBoundingBox()};
        for (int i = 0; i < 4; ++i) {
            for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << i << " " << j;
        }
        save(shot(), "gate-" + std::to_string(c.width) + ".png");
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        stopGame();
    }
}

TEST_F(GateLayerTest, ANewPlayerIsWelcomedByAGuideThatWaitsForItsTap) {
    openMap();
    std::vector<RoleGuide*> guides = childrenOf<RoleGuide>(map());
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_TRUE(guides[0]->getTouchFullScreen());
    EXPECT_EQ(guides[0]->getLocalZOrder(), GateLayer::kOverlayZ);
    EXPECT_EQ(guides[0]->getMsgLabel()->getString(), LangUtils::shared().getText("guideGateWel1"));
    // The difficulty button under it does not react.
    tapButton(map()->getHardBtn());
    settle();
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePage);
}

TEST_F(GateLayerTest, BackLeavesForTheTitleAndTheDifficultyButtonOpensTheChooser) {
    openMap();
    dropGuides();
    tapButton(map()->getHardBtn());
    settle();
    ASSERT_EQ(SceneMgr::shared().getCurrentPageId(), GateHardPage);
    tapButton(SceneMgr::shared().getGateHardPage()->getBackBtn());
    settle();
    ASSERT_EQ(SceneMgr::shared().getCurrentPageId(), GatePage);
    tapButton(map()->getBackBtn());
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), LoadingPage);
    EXPECT_EQ(SceneMgr::shared().getGatePage(), nullptr);
}
