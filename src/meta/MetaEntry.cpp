/*
 * Chooses which view a page gets from the state in ResMgr, creates it and hands it to place, which
 * centres it on the window and adds it to the page. A null page opens nothing. The dig egg button
 * has two stages: the count-down carries a callback that puts the egg view on the same page later.
 */
#include "meta/MetaEntry.h"

#include "data/ResMgr.h"
#include "engine/core/Director.h"
#include "meta/AchievePanel.h"
#include "meta/DailyMission.h"
#include "meta/LuckyBox.h"
#include "meta/MainDigEggView.h"
#include "meta/MainDigTimeMgr.h"
#include "meta/MainDigTimeView.h"
#include "meta/MainEventPanel.h"

namespace {

void place(eng::Node* page, eng::Node* view, int z) {
    // The views are window-sized: centred on the window whatever the page's placement.
    view->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    const eng::Size win = eng::Director::shared().getWinSize();
    // The window centre is converted into the page's own coordinates; for an unscaled page shifted
    // right by 100, a centre at x 320 becomes 220.
    view->setPosition(page->convertToNodeSpace(eng::Vec2(win.width / 2, win.height / 2)));
    page->addChild(view, z);
}

} // namespace

void MetaEntry::openDigEgg(eng::Node* page, int z) {
    if (!page) return;
    if (hasEggToOpen()) {
        place(page, MainDigEggView::create(), z);
        return;
    }
    MainDigTimeView* countDown = MainDigTimeView::create();
    // The callback runs long after this call returns, so it holds a counted reference to the page
    // instead of a bare pointer.
    eng::RefPtr<eng::Node> owner(page);
    countDown->setOnEggBirth([owner, z] { place(owner.get(), MainDigEggView::create(), z); });
    MainDigTimeMgr::shared().setDigTimeView(countDown);
    place(page, countDown, z);
}

void MetaEntry::openAchievePanel(eng::Node* page, int z) {
    if (!page) return;
    // A second press finds the open panel by its tag and adds no other.
    if (page->getChildByTag(AchievePanel::kTag)) return;
    place(page, AchievePanel::create(), z);
}

void MetaEntry::openLuckyBox(eng::Node* page, int z) {
    if (page) place(page, LuckyBox::create(), z);
}

void MetaEntry::openEventPanel(eng::Node* page, int z) {
    if (page) place(page, MainEventPanel::create(), z);
}

bool MetaEntry::openDailyMission(eng::Node* page, int z) {
    if (!page) return false;
    ResMgr& res = ResMgr::shared();
    DailyMission* mission = nullptr;
    // A new mission's announcement goes before a completed one's reward; with neither, no view is
    // created and the answer is false.
    if (res.dailyMissionTipNew()) {
        mission = DailyMission::create();
        mission->dailyMissionTipShow();
    } else if (res.dailyMissionCompleted()) {
        mission = DailyMission::create();
        mission->dailyMissionDraw();
    }
    if (!mission) return false;
    place(page, mission, z);
    return true;
}

bool MetaEntry::hasEggToOpen() { return ResMgr::shared().getUserEggInfo().getStock() >= 1; }

bool MetaEntry::hasNewAchieve() {
    for (const AchieveInfo& info : ResMgr::shared().getAchieveItemInfos()) {
        if (info.getCompleted()) return true;
    }
    return false;
}
