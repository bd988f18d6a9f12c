#pragma once

#include "battle/screen/BattleReports.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

#include <memory>

class BattleMode;
class HeadlessStageBoard;

/// A free-play Classic battle on a minimal board: the background, the blocks
/// area and the battle, no clock. It starts as soon as it is shown and plays
/// with the mouse: picks, links with their line, hints after the waiting
/// time, reshuffles and a new deal on a cleared field.
///
/// When the player's state holds game mode `Gate`, it plays the stage
/// `StageMgr` plays, at the difficulty `ResMgr` holds, with the stage rules:
/// the stage's clock and targets run without pictures, and the end of the
/// stage (won or lost, with its stars) is one log line.
///
/// Needs the screen class (ResolutionUtils), the design resolution, the asset
/// search path and the texture cache's renderer and decoder set before
/// `create()`.
class FirstBoardScene : public eng::Scene, public BattleBoardReport {
public:
    FirstBoardScene() = default;
    static FirstBoardScene* create();
    bool init() override;
    void onEnter() override;

    BattleBlocksArea* getBattleBlocksArea() override { return m_area; }
    eng::Vec2 getBlockCenterPos(BattleBlock* block) override;
    BattleMode* getBattleMode() const { return m_mode.get(); }
    /// The board the stage rules report to; null in free play.
    HeadlessStageBoard* getStageBoard() const { return m_stageBoard.get(); }

protected:
    ~FirstBoardScene() override;

private:
    void watchStage(float dt);

    BattleBlocksArea* m_area = nullptr; ///< child
    std::unique_ptr<HeadlessStageBoard> m_stageBoard;
    bool m_stageEndLogged = false;
    eng::RefPtr<BattleMode> m_mode;     ///< also a child
    bool m_started = false;
};
