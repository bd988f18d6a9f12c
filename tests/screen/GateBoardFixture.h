#pragma once

// A stage battle page in the whole game, opened as `--open` opens it, with
// helpers to reach its board, mode and widgets, to run undrawn frames and to
// play the hinted pair.

#include "app/GateGameOverLayer.h"
#include "app/PageOpener.h"
#include "app/RoleGuide.h"
#include "app/ScriptProbe.h"
#include "battle/GateBattleMode.h"
#include "battle/screen/BattleLayer.h"
#include "battle/screen/GateBattleBarClock.h"
#include "battle/screen/GateBattleBoard.h"
#include "data/DBMgr.h"
#include "data/PropItemsMessage.h"
#include "support/GameFixture.h"

#include <vector>

class GateBoardFixture : public GameFixture {
protected:
    /// Opens the battle of `stage` (from 0); `seen`: every first-time guide counts as seen.
    void openStage(int stage, bool seen = true, int width = 1280, int height = 720, int hard = 0)
    {
        PageOpener::Request request;
        request.pageId = GateClassicBattlePage;
        request.stage = stage;
        request.hard = hard;
        request.guidesSeen = seen;
        startGame(width, height, request);
        ASSERT_NE(board(), nullptr);
        ASSERT_NE(mode(), nullptr);
    }
    static BattleLayer* page() { return SceneMgr::shared().getBattlePage(); }
    static GateBattleBoard* board()
    {
        return page() ? dynamic_cast<GateBattleBoard*>(page()->getBoard()) : nullptr;
    }
    static GateBattleMode* mode() { return dynamic_cast<GateBattleMode*>(board()->getBattleMode()); }
    static GateBattleBarClock* gateClock() { return board()->getGateClock(); }
    static bool running() { return mode()->getGameStatus() == BattleMode::StatusRunning; }

    /// Undrawn frames: drawing every frame in software would make a battle slow.
    void run(float s)
    {
        eng::Director& director = eng::Director::shared();
        director.setRenderer(nullptr);
        seconds(s);
        director.setRenderer(renderer.get());
    }
    /// Runs until the battle is being played (targets shown, count-down over); false after `limit` s.
    bool runUntilPlaying(float limit = 12)
    {
        for (float t = 0; t < limit; t += 0.1f) {
            if (board() && running())
                return true;
            run(0.1f);
        }
        return board() && running();
    }
    /// Taps the hinted pair (as the script's tap-hint does); false when there is none.
    bool playHint()
    {
        eng::Vec2 a, b;
        if (!ScriptProbe::hintPair(a, b))
            return false;
        tap(a);
        tap(b);
        return true;
    }
    template <class T>
    static std::vector<T*> childrenOf(eng::Node* node)
    {
        std::vector<T*> out;
        for (eng::Node* child : node->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child))
                out.push_back(t);
        }
        return out;
    }
    static int storedProps(int type)
    {
        PropItemsMessage items;
        DBMgr::shared().queryPropItems(items);
        for (const PropItemMessage& item : items.getItems()) {
            if (item.getItemType() == type)
                return item.getItemCount();
        }
        return 0;
    }
    void tapNode(eng::Node* node)
    {
        tap(BaseNode::absCenterWorldPos(*node));
        run(0.5f);
    }
};
