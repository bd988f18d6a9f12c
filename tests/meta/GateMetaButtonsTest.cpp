// The stage map's side buttons open the meta-game's views over it.
#include "MetaScreenFixture.h"

#include "app/GateLayer.h"
#include "app/RoleGuide.h"
#include "meta/AchievePanel.h"
#include "meta/LuckyBox.h"
#include "meta/MainDigEggView.h"
#include "meta/MainDigTimeView.h"
#include "meta/MainEventPanel.h"
#include "ui/BaseButton.h"

namespace {

// Counts direct children only, not deeper ones. A class derived from T counts as well, because the
// test is a dynamic_cast, whose true or false adds 1 or 0.
template <class T>
int countOf(eng::Node* page) {
    int n = 0;
    for (eng::Node* child : page->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
    return n;
}

class GateMetaButtonsTest : public MetaScreenFixture {
protected:
    GateLayer* openMap() {
        openPage(GatePage);
        settle();
        GateLayer* map = SceneMgr::shared().getGatePage();
        // The first visit's welcome guide would take the taps.
        std::vector<eng::Node*> guides;
        // The guides are gathered first and removed afterwards, because removing a child changes
        // the list being walked.
        for (eng::Node* child : map->getChildren()) {
            if (dynamic_cast<RoleGuide*>(child)) guides.push_back(child);
        }
        for (eng::Node* guide : guides) guide->removeFromParent();
        seconds(1);
        return map;
    }
    /// Taps a button and waits for its bounce, after which it clicks.
    void press(BaseButton* button) {
        tapOn(button);
        seconds(0.4f);
    }
};

// Presses the buttons one after another on the same map. Each view is removed before the next
// press, so that it neither covers the buttons nor adds to a later count.
TEST_F(GateMetaButtonsTest, EachSideButtonOpensItsView) {
    GateLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    ResMgr& res = ResMgr::shared();
    // A new player: an egg ready, five keys.
    EXPECT_TRUE(map->getEggBtn()->getHasNew());
    EXPECT_TRUE(map->getLuckyBoxBtn()->getHasNew());
    EXPECT_FALSE(map->getEventBtn()->getHasNew());

    press(map->getEggBtn());
    ASSERT_EQ(countOf<MainDigEggView>(map), 1);
    // Loops over a copy of the child list, since removeFromParent alters the original during the
    // walk. The loops further down do the same.
    for (eng::Node* child : std::vector<eng::Node*>(map->getChildren())) {
        if (dynamic_cast<MainDigEggView*>(child)) child->removeFromParent();
    }
    // The egg button chooses by stock: with an egg it opened the egg view, with none it opens the
    // count-down view.
    res.getUserEggInfo().setStock(0);
    press(map->getEggBtn());
    EXPECT_EQ(countOf<MainDigTimeView>(map), 1);
    // The count-down view registers with the timer while it is on the map and must be gone from
    // there after its removal, or the timer would call a dead object.
    EXPECT_NE(MainDigTimeMgr::shared().getDigTimeView(), nullptr);
    for (eng::Node* child : std::vector<eng::Node*>(map->getChildren())) {
        if (dynamic_cast<MainDigTimeView*>(child)) child->removeFromParent();
    }
    EXPECT_EQ(MainDigTimeMgr::shared().getDigTimeView(), nullptr) << "a view that left is not refreshed";

    press(map->getAchieveBtn());
    EXPECT_NE(dynamic_cast<AchievePanel*>(map->getChildByTag(GateLayer::kAchievePanelTag)), nullptr);
    map->getChildByTag(GateLayer::kAchievePanelTag)->removeFromParent();

    press(map->getLuckyBoxBtn());
    ASSERT_EQ(countOf<LuckyBox>(map), 1);
    for (eng::Node* child : std::vector<eng::Node*>(map->getChildren())) {
        if (auto* box = dynamic_cast<LuckyBox*>(child)) {
            // Opening costs five keys, all that a new player has, so the stored count falls to 0
            // and the badge on the map's button goes out while the box is still open.
            tapOn(box->getOpenBtn());
            seconds(0.4f);
        }
    }
    EXPECT_EQ(storedInt("configLuckyBoxKeys"), 0);
    EXPECT_FALSE(map->getLuckyBoxBtn()->getHasNew()) << "the badge follows the keys";
    for (eng::Node* child : std::vector<eng::Node*>(map->getChildren())) {
        if (dynamic_cast<LuckyBox*>(child)) child->removeFromParent();
    }

    press(map->getEventBtn());
    EXPECT_EQ(countOf<MainEventPanel>(map), 1);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

} // namespace
