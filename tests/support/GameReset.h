#pragma once

#include "app/SceneMgr.h"
#include "app/UsageReporter.h"
#include "data/DBMgr.h"
#include "data/PlayerDataHooks.h"
#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/SoundMgr.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "meta/MainDigTimeMgr.h"
#include "meta/MainHpTimeMgr.h"
#include "stage/StageMgr.h"
#include "ui/UiServices.h"

/// Puts every process-wide part of the game back as a new process finds it, so
/// the next start in the same process reads, opens and loads all it would in a
/// player's. One list for the test fixture and the start-up benchmark: a part
/// forgotten in one of two copies made that one start on the last game's state.
inline void forgetWholeGame() {
    eng::Director& director = eng::Director::shared();
    director.reset();
    director.setRenderer(nullptr);
    eng::SpriteFrameCache::shared().removeAll();
    eng::AutoreleasePool::shared().clear();
    SceneMgr::shared().resetForTest();
    DBMgr::shared().closeDB();
    DBMgr::shared().getGameHistoryClassic().clear();
    DBMgr::shared().getGameHistoryThunder().clear();
    UserSettings::shared().resetForTest();
    // Stages and records are loaded once per process: each game reads its own.
    StageMgr::shared().clear();
    ResMgr::shared().resetForTest();
    SoundMgr::shared().resetForTest();
    LangUtils::shared().resetForTest();
    PlayerDataHooks::shared().reset();
    UiServices::setCurrentPageHook(nullptr);
    MainHpTimeMgr::shared().stopTimer();
    MainHpTimeMgr::shared().setRestored(false);
    MainDigTimeMgr::shared().stopTimer();
    MainDigTimeMgr::shared().setRestored(false);
    MainDigTimeMgr::shared().setDigTimeView(nullptr);
    UsageReporter::shared().clearCalls();
    ResolutionUtils::reset();
}
