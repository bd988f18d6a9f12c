#include "app/LoadingLayer.h"

#include "app/PlaceholderPage.h"
#include "app/SceneMgr.h"
#include "battle/GameModes.h"
#include "data/ResMgr.h"
#include "device/SoundMgr.h"
#include "engine/core/Ref.h"

LoadingLayer* LoadingLayer::create(bool firstRun) { return eng::createAutoreleased<LoadingLayer>(firstRun); }

bool LoadingLayer::init(bool firstRun) {
    if (!BaseLayer::init()) return false;
    m_firstRun = firstRun;
    PlaceholderPage::decorate(this, "LoadingLayer");
    if (firstRun) {
        ResMgr::shared().loadResource();
        SoundMgr::shared().playMusic("mainMusic", true);
    }
    // Until the title menu exists, the game goes on to a free-play board.
    scheduleOnce("enter", [](float) {
        ResMgr::shared().setGameMode(Main);
        ResMgr::shared().setGameSubMode(Classic);
        SceneMgr::shared().runBattlePage(Main, Classic, false);
    }, 0.3f);
    return true;
}
