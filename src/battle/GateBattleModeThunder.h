#pragma once

#include "battle/BattleModeThunderPace.h"
#include "battle/GateBattleMode.h"

#include <memory>
#include <string>
#include <vector>

/// The stage Thunder rules (`Gate`, `Thunder`): the opening form (layout 0)
/// is dealt whole; from the start on, pairs hatch into the cells of the
/// second form (layout 1) at the free-play Thunder pace; walls and ice come
/// from the forms, pictures from a pool weighted towards the stage's targets,
/// and the stage is won as soon as every target is collected.
class GateBattleModeThunder : public GateBattleMode {
public:
    GateBattleModeThunder();
    static GateBattleModeThunder* create();

    void initMode() override;
    void startGame() override;
    void pauseGame() override;
    void resumeGame() override;
    void shakeBombAll(float duration, float strength, int noCoins) override;
    void checkElimResult() override;
    /// The kinds come from the pool: nothing to do.
    void updateBlockTypes() override {}
    void manualRelayout() override;
    void settleStage(bool won) override;

    /// The form's cells all hold a block (never true before a form is read).
    bool isBlocksFull() const;
    void updateCurrStep();
    void updateHatchTimeSeed();
    void updateGameDifficulty();
    using BattleMode::notifyAddDelayTime;
    /// The bonus for clearing the board: 2 s and a nice or great notice.
    void notifyAddDelayTime();
    void genStageLoop();
    void enterHatchTsp();
    void enterHatchSubTsp();
    void enterHatchBorn();
    void initStageBlocks();
    void resetInvalidBlocks();
    void genBlockIcons();
    int genBlockType();
    void hatchBlockPair(int pairs);
    /// Places the waiting pairs on free cells of the form, two at a time
    /// while two cells remain, so a pair is never split.
    void randMapHatchBlocks();
    void loadFormInfo(int form);
    /// Form 1 and its picture kinds, once.
    void loadSecondForm();
    void loadBlockTypes();
    void addBlockTypes(int count, std::vector<int>& pool);
    void hatchBlocksShowDirect() { m_pace.hatchNow(false); }
    void semiBlocksShowDirect() { m_pace.hatchNow(true); }
    void unLockAllIceBlocks();
    /// An empty board finds no pair.
    bool remainBlocksCanElim(int& i1, int& i2) override;
    void trimForAnswer() override;
    void forceTrim() override;
    void dumpBlocks(const std::string& text) const;

    int getStep() const { return m_pace.getStep(); }
    const std::vector<int>& getKindPool() const { return m_kindPool; }
    const std::vector<BattleBlock*>& getFormCells() const { return m_formCells; }
    size_t getHatchBlocksCount() const { return m_hatchBlocks.size(); }
    float getHatchTimeSeed() const { return m_pace.getHatchTimeSeed(); }
    void setHatchTimeSeed(float seconds) { m_pace.setHatchTimeSeed(seconds); }
    bool hasHatchAction() const { return m_pace.hasHatchAction(); }

    /// Reshuffles before all ice is broken for a pair.
    static constexpr int kTriesBeforeUnlock = 8;

private:
    std::vector<int> m_kindPool;
    std::vector<BattleBlock*> m_formCells; ///< cells of the current form that take blocks
    std::vector<std::unique_ptr<BlockCell>> m_hatchBlocks;
    BattleModeThunderPace m_pace;
    int m_poolCursor = 0;
    int m_maxBlocks = 50;
};
