#pragma once

#include "battle/GateBattleMode.h"

/// The stage Classic rules (`Gate`, `Classic`): rounds laid out from the
/// stage's layouts; a link that leaves no linkable pair brings the trim
/// notice and a reshuffle; clearing the last round wins the stage.
class GateBattleModeClassic : public GateBattleMode {
public:
    GateBattleModeClassic();
    static GateBattleModeClassic* create();

    void checkElimResult() override;
    void manualRelayout() override;
    void updateBlockTypes() override;
    void updateRoundsLabel() override;
    void settleStage(bool won) override;
};
