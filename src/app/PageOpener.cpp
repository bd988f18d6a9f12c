/*
 * Turns a request into the state a page expects and then into calls on the scene manager. The
 * order matters: resources are loaded first, then stage and difficulty are set, then the modes
 * that follow from them, then the home page is run and the wanted page opened over it.
 */
#include "app/PageOpener.h"

#include "app/SceneMgr.h"
#include "battle/GameModes.h"
#include "data/GameHistoryInfoMessage.h"
#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "device/SoundMgr.h"
#include "engine/core/Log.h"
#include "stage/StageInfo.h"
#include "stage/StageMgr.h"

namespace {

void applyStage(const PageOpener::Request& request) {
    ResMgr& res = ResMgr::shared();
    // Difficulty is set apart from the stage, so it holds even when the stage is left out or
    // refused.
    if (request.hard >= 0) res.setPlayingStageHard(request.hard);
    StageMgr& stages = StageMgr::shared();
    if (request.stage < 0) return;
    // Valid stages run from 0 to the count less one. The log counts from 1, so stage 7 of 7 is
    // reported as 8 of 7. A refused stage leaves the earlier one in place and the page still
    // opens.
    if (request.stage >= stages.getStagesCount()) {
        eng::Log::printf("PageOpener open error! no stage %d of %d", request.stage + 1, stages.getStagesCount());
        return;
    }
    stages.setPlayingStageNum(request.stage);
}

void markGuidesSeen() {
    for (const char* key :
         {"configGuideClassicWel", "configGuideGateBomb", "configGuideGateBoss", "configGuideGateHard",
          "configGuideGateIce", "configGuideGateRelayout", "configGuideGateRounds", "configGuideGateTimeFreeze",
          "configGuideGateTip", "configGuideGateWel", "configGuideLuckyBox", "configGuideSkill",
          "configGuideThunderWel"})
        UserSettings::shared().setBool(key, true);
}

/// A finished free-play game to show on the result page when none was played.
GameHistoryInfoMessage sampleRecord(int subMode) {
    // Score and top score are equal, as after a record game; only the coin total is the player's
    // real one.
    GameHistoryInfoMessage record;
    record.setGameMode(Main);
    record.setGameSubMode(subMode);
    record.setGameTime(60);
    record.setScore(12860);
    record.setTopScore(12860);
    record.setCoinNumPlus(36);
    record.setCoinNumTotal(ResMgr::shared().getCoinTotalNum());
    record.setMaxHit(9);
    return record;
}

} // namespace

bool PageOpener::open(const Request& request) {
    const int id = request.pageId;
    if (!pageHasScreen(id)) {
        eng::Log::printf("PageOpener open error! no page %d", id);
        return false;
    }
    SceneMgr& scenes = SceneMgr::shared();
    // The loading page goes the normal way, so it returns before any resources are loaded or modes
    // set here.
    if (id == LoadingPage) {
        scenes.runFirstPage();
        return true;
    }
    ResMgr& res = ResMgr::shared();
    res.loadResource();
    if (request.guidesSeen) markGuidesSeen();
    SoundMgr::shared().playMusic("mainMusic", true);

    // The daily page belongs here too: it opens over the gate home page and in gate mode.
    const bool gate = id == GatePage || id == GatePropPage || id == GateThunderBattlePage ||
                      id == GateClassicBattlePage || id == GateGameOverPage || id == GateHardPage || id == DailyPage;
    if (gate) applyStage(request);
    int subMode = id == MainThunderBattlePage || id == GateThunderBattlePage ? Thunder : Classic;
    // A stage is played by its own rule set, whichever battle page was named.
    if ((id == GateClassicBattlePage || id == GateThunderBattlePage) && request.stage >= 0 &&
        StageMgr::shared().getStagesCount() > 0) {
        // Reads the stage that applyStage has just set, so it must come after it. Asking for the
        // classic battle page with a thunder stage therefore gives Thunder.
        subMode = StageMgr::shared().getPlayingStageInfo().isThunderGate() ? Thunder : Classic;
    }
    res.setGameMode(gate ? Gate : Main);
    res.setGameSubMode(subMode);

    if (gate) {
        // The home page has to be run first, so that the page opened below has it underneath.
        scenes.runGatePage();
    } else {
        scenes.runMainPage(false);
    }
    switch (id) {
    case DailyPage: scenes.runDailyPage(); break;
    case MainPropPage: scenes.runMainPropPage(false); break;
    case ExchangePage: scenes.runExchangePage(0); break;
    case MainThunderBattlePage:
    case MainClassicBattlePage: scenes.runBattlePage(Main, subMode, false); break;
    case GameOverPage: {
        GameHistoryInfoMessage record = sampleRecord(subMode);
        // The sub-mode is Classic here, as only the two thunder battle pages ask for Thunder, and
        // this matches the classic battle page passed along.
        scenes.runGameOverPage(MainClassicBattlePage, record);
        break;
    }
    case GatePropPage: scenes.runGatePropPage(false); break;
    case GateThunderBattlePage:
    case GateClassicBattlePage: scenes.runBattlePage(Gate, subMode, false); break;
    case GateGameOverPage: scenes.runGateGameOverPage(request.passed, request.passed ? 3 : 0); break;
    case GateHardPage: scenes.runGateHardPage(); break;
    default: break; // the home pages themselves
    }
    return true;
}
