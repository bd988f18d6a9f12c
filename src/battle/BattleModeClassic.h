#pragma once

#include "battle/BattleMode.h"

/// Free-play Classic: the whole field is dealt in pairs; a cleared field
/// earns 5 seconds and is dealt again 0.78 s later, with more picture kinds as
/// the battle goes on.
class BattleModeClassic : public BattleMode {
public:
    BattleModeClassic();
    static BattleModeClassic* create();
    bool init() override;

    void initMode() override;
    void startGame() override;
    void pauseGame() override;
    void resumeGame() override;
    void checkElimResult() override;

    void genStageBlocks();
    void resetInvalidBlocks();
    void genBlockIcons();
    void randMapAllBlocks();
    /// Keeps a hint pair that still links; otherwise reshuffles until a pair
    /// links and hands it to the hint display.
    void checkAnswer();
    /// An empty board answers true without writing i1, i2.
    bool remainBlocksCanElim(int& i1, int& i2);

    /// Seconds between a cleared field and the next deal.
    static constexpr float kRedealDelay = 0.78f;
};
