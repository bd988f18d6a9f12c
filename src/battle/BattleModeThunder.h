#pragma once

#include "battle/BattleMode.h"
#include "battle/BattleModeThunderPace.h"

#include <memory>
#include <vector>

/// Free-play Thunder: the board starts almost empty and keeps hatching new
/// pairs into free cells, first invisible, then as faint shadows, then in
/// full; slower as the board fills, faster as the player eliminates quickly.
class BattleModeThunder : public BattleMode {
public:
    BattleModeThunder();
    static BattleModeThunder* create();

    void initMode() override;
    void startGame() override;
    void pauseGame() override;
    void resumeGame() override;
    bool gameSettling() override;
    void shakeBombAll(float duration, float strength, int noCoins) override;
    void checkElimResult() override;

    bool isBlocksFull() const { return m_pace.isFull(); }
    void updateCurrStep();
    void updateHatchTimeSeed();
    void updateGameDifficulty();
    void genStageLoop();
    void enterHatchTsp();
    void enterHatchSubTsp();
    void enterHatchBorn();
    void initStageBlocks();
    void resetInvalidBlocks();
    void genBlockIcons();
    void hatchBlockPair(int pairs);
    void randMapHatchBlocks();
    void hatchBlocksShowDirect() { m_pace.hatchNow(false); }
    void semiBlocksShowDirect() { m_pace.hatchNow(true); }
    /// An empty board finds no pair.
    bool remainBlocksCanElim(int& i1, int& i2);
    void checkAnswer();

    int getStep() const { return m_pace.getStep(); }
    int getKindBase() const { return m_kindBase; }
    int getKindCounter() const { return m_kindCounter; }
    int getMaxBlocks() const { return m_maxBlocks; }
    float getHatchTimeSeed() const { return m_pace.getHatchTimeSeed(); }
    void setHatchTimeSeed(float seconds) { m_pace.setHatchTimeSeed(seconds); }
    /// Whether a step of the hatch loop is pending.
    bool hasHatchAction() const { return m_pace.hasHatchAction(); }
    size_t getHatchBlocksCount() const { return m_hatchBlocks.size(); }

private:
    BattleModeThunderPace m_pace;
    int m_kindBase = -1;
    int m_kindCounter = -1;
    int m_maxBlocks = 50;
    /// New pairs waiting to be placed: they only carry a kind and the hatching
    /// state into a cell by swapBlock and are never shown.
    std::vector<std::unique_ptr<BlockCell>> m_hatchBlocks;
};
