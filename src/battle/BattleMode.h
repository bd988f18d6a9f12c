#pragma once

#include "battle/BattleBlock.h"
#include "battle/GameModes.h"
#include "board/BattleGrid.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"

#include <deque>
#include <memory>
#include <vector>

class BattleBoardReport;
class BattleHotMode;
class BattleTip;
class PropEffectMgr;

/// The rules engine of one battle: the 84 cells, the player's pick, the
/// elimination flow, the queue of link lines, the battle's state and the
/// timing data of combos. An invisible node: it hosts the battle's timers and
/// is the parent of the hint display and the hot mode. Each rule set is a
/// subclass.
class BattleMode : public eng::Node {
public:
    enum GameStatus {
        StatusNone = 0,
        StatusRunning = 1,
        StatusPaused = 2,
        StatusFrozen = 3,
        StatusSettling = 4,
        StatusOver = 5,
    };
    using BlockList = std::vector<BattleBlock*>;

    BattleMode();
    ~BattleMode() override;

    // The battle's operations, in their fixed order.
    virtual void initMode();
    virtual void startGame();
    virtual void pauseGame();
    virtual void resumeGame();
    virtual void gameFreeze(bool freeze);
    /// Starts the end-of-battle explosion; true when blocks were left to explode.
    virtual bool gameSettling();
    virtual void shakeBombAll(float duration, float strength, int noCoins);
    virtual void gameOver();
    virtual void startAdditionPropTimer();
    virtual void stopAdditionPropTimer();
    virtual void restartAdditionPropTimer();
    virtual void pauseAdditionPropTimer();
    virtual void resumeAdditionPropTimer();
    virtual void pauseCountDown();
    virtual void resumeCountDown();
    virtual bool isGateMode();
    virtual void collectIce(BattleBlock* block);
    virtual void collectAnims(const BlockList& blocks);
    /// What happens after an elimination; the rule sets decide.
    virtual void checkElimResult();
    virtual void updateBlockTypes();
    virtual void manualShowTip();
    virtual void manualRelayout();
    virtual bool isCombo();
    virtual void performProp(int type);
    /// The click listener of every block: the pick logic.
    virtual void onBlockClicked(BattleBlock* block, const eng::Touch* touch);

    // State.
    GameModes getGameMode() const { return m_gameMode; }
    void setGameMode(GameModes mode) { m_gameMode = mode; }
    GameSubModes getGameSubMode() const { return m_gameSubMode; }
    void setGameSubMode(GameSubModes mode) { m_gameSubMode = mode; }
    int getGameStatus() const { return m_gameStatus; }
    void setGameStatus(int status) { m_gameStatus = status; }
    float getGameDiffDegreeT1() const { return m_gameDiffDegreeT1; }
    void setGameDiffDegreeT1(float v) { m_gameDiffDegreeT1 = v; }
    float getGameDiffDegreeT2() const { return m_gameDiffDegreeT2; }
    void setGameDiffDegreeT2(float v) { m_gameDiffDegreeT2 = v; }
    float getGameDiffDegreeT3() const { return m_gameDiffDegreeT3; }
    void setGameDiffDegreeT3(float v) { m_gameDiffDegreeT3 = v; }
    void restoreDifficultyT1() { m_gameDiffDegreeT1 = 1.0f; }
    void restoreDifficultyT2() { m_gameDiffDegreeT2 = 1.0f; }
    void restoreDifficultyT3() { m_gameDiffDegreeT3 = 1.0f; }
    BattleBoardReport* getBattleBoard() const { return m_battleBoard; }
    /// The screen side (not owned; it owns the mode).
    void setBattleBoard(BattleBoardReport* board) { m_battleBoard = board; }
    BattleTip* getBattleTip() const { return m_battleTip; }
    void setBattleTip(BattleTip* tip);
    BattleHotMode* getHotMode() const { return m_hotMode; }
    PropEffectMgr* getPropEffectMgr() const { return m_propEffectMgr.get(); }
    int getDoubleHitCount() const { return m_doubleHitCount; }
    void setDoubleHitCount(int n) { m_doubleHitCount = n; }
    int getMaxHitHistory() const { return m_maxHitHistory; }
    void setMaxHitHistory(int n) { m_maxHitHistory = n; }
    float getComboRate() const { return m_comboRate; }
    int getTotalElim() const { return m_totalElim; }
    void updateTotalElim(int n) { m_totalElim += n; }
    int getBlockTypes() const { return m_blockTypes; }
    int getBlockTypesBase() const { return m_blockTypesBase; }
    float getScoreCoinRate() const { return m_scoreCoinRate; }
    float getPropFreqRate() const { return m_propFreqRate; }
    float getComboWindow() const { return m_comboWindow; }
    double getLastElimTime() const { return m_lastElimTime; }
    double getElimDeltaTime() const { return m_elimDeltaTime; }
    BattleBlock* getSelectedBlock() const { return m_selectedBlock; }
    const std::deque<BlockList>& getLinkPaths() const { return m_linkPaths; }
    const BlockList& getAdditionPropBlocks() const { return m_additionPropBlocks; }
    /// Whether the battle makes the nodes that only draw: link lines, combo
    /// pop-ups, the pick wiggle, the hatch fade and pop. A battle nobody
    /// watches (the simulators) turns them off; no rule reads them. Set it
    /// before `initMode`, which then builds the blocks without their pictures
    /// and out of touch: such a battle is played by calls to `onBlockClicked`.
    bool getEffectsShown() const { return m_effectsShown; }
    void setEffectsShown(bool shown) { m_effectsShown = shown; }

    // Time, in wall-clock milliseconds.
    double getCurrentTime() const;
    void updateElimTime();
    void updateDeltaTime();

    // The grid.
    const BlockList& getAllBlocks() const { return m_allBlocks; }
    BattleBlock* getBlockByRC(int row, int column) const;
    BattleBlock* getBlockByIndex(int index) const;
    BlockList getAliveBlocks() const;
    int getAliveBlocksCount() const { return m_grid.getAliveBlocksCount(); }
    void addAliveBlock(BattleBlock* block) { m_grid.addAliveBlock(block); }
    void removeAliveBlocks(BattleBlock* a, BattleBlock* b) { m_grid.removeAliveBlocks(a, b); }
    void removeAliveBlocks(BattleBlock* a) { m_grid.removeAliveBlocks(a); }
    BattleGrid& getGrid() { return m_grid; }
    const BattleGrid& getGrid() const { return m_grid; }
    eng::Vec2 getBlockCenterPos(BattleBlock* block) const;
    eng::Vec2 getBlockCenterPos(int index) const;

    // The link search (the corner list is the grid's).
    bool canElim(BattleBlock* a, BattleBlock* b) { return m_grid.canElim(*a, *b); }
    bool elimDirect(BattleBlock* a, BattleBlock* b) { return m_grid.elimDirect(*a, *b); }
    bool elimOneCorner(BattleBlock* a, BattleBlock* b) { return m_grid.elimOneCorner(*a, *b); }
    bool elimTwoCorner(BattleBlock* a, BattleBlock* b) { return m_grid.elimTwoCorner(*a, *b); }
    BlockList getCornerList() const;
    bool isNearestElimAbleBlock(BattleBlock* block, const eng::Touch* touch) const;
    bool hasSameNeighbor(int kind, BattleBlock* block) const { return m_grid.hasSameNeighbor(kind, *block); }
    bool hasSameNeighbor(BattleBlock* a, BattleBlock* b) const { return m_grid.hasSameNeighbor(*a, *b); }
    BattleBlock* findPairBlock(BattleBlock* block) const;

    // Shuffles and answer checks shared by the rule sets.
    void randLayoutRemainIcons() { m_grid.shuffleAlivePictures(); }
    /// Reshuffles until a pair links, never for ever (see
    /// BattleGrid::reshuffleUntilLinkable); breaking the ice plays its effect.
    bool reshuffleUntilLinkable(bool emptyBoardLinks, int& i1, int& i2);
    void unLockAllIceBlocks();

    // Eliminations.
    void markBlocksEliming(BattleBlock* a, BattleBlock* b);
    bool unlockNeighbor(BattleBlock* block);
    void resetAllBlocks();
    void elimBlocksByLink(BattleBlock* a, BattleBlock* b);
    void elimBlocksNoLink(BattleBlock* a, BattleBlock* b);
    void linkElimBlocks(BattleBlock* a, BattleBlock* b);
    void runLinkElimEffect(BattleBlock* a, BattleBlock* b);
    void blocksExplodeImmediate(const BlockList& blocks);
    void bombAllBlocks();
    void shakeBattleBoard(float duration, float strength);
    void selectedDone();
    bool elimInHotMode(BattleBlock* block);

    // Combos and scoring.
    void updateDoubleHit();
    int updateBlocksScore(BattleBlock* a, BattleBlock* b);
    void showDoubleHitAward(BattleBlock* block, int count, int value);
    void addScore(int points);
    void collectScores(const BlockList& blocks);
    void collectCoins(const BlockList& blocks);
    void collectCoinFrom(BattleBlock* block, int side, float spin);
    void notifyAddDelayTime(int kind, int seconds);
    void notifyAddFreezeTime(float seconds);

    // Bonus props on blocks.
    void showAdditionProp();
    void genAdditionProp(int type, int freq);
    int getSkillFreq(int skillType);
    void hideAdditionProp();
    void hideAdditionProp(BattleBlock* block);
    void onPropTimeOut(BattleBlock* block);
    void performAdditionProp(const BlockList& blocks);

protected:
    /// Runs `callback` on this node after `delay` seconds (pausing with it).
    void runLater(float delay, std::function<void()> callback);

    GameModes m_gameMode = static_cast<GameModes>(0);
    GameSubModes m_gameSubMode = static_cast<GameSubModes>(0);
    int m_gameStatus = StatusNone;
    float m_gameDiffDegreeT1 = 1.0f;
    float m_gameDiffDegreeT2 = 1.0f;
    float m_gameDiffDegreeT3 = 1.0f;
    double m_lastElimTime = 0;   ///< ms
    double m_elimDeltaTime = 0;  ///< ms
    int m_comboThreshold = 1;
    int m_doubleHitCount = 0;
    float m_comboRate = 1.0f;
    int m_maxHitHistory = 0;
    int m_totalElim = 0;
    float m_propFreqRate = 1.0f;
    float m_scoreCoinRate = 1.0f;
    int m_blockTypesBase = 9;
    int m_blockTypes = 9;
    float m_comboWindow = 1200.0f; ///< ms
    bool m_bombNoCoins = false;
    bool m_effectsShown = true;
    BattleTip* m_battleTip = nullptr;        ///< child
    std::unique_ptr<PropEffectMgr> m_propEffectMgr;
    BattleBlock* m_selectedBlock = nullptr;
    BattleBoardReport* m_battleBoard = nullptr;
    BattleHotMode* m_hotMode = nullptr;      ///< child
    BlockList m_allBlocks;                   ///< retained, by cell index
    BlockList m_additionPropBlocks;
    std::deque<BlockList> m_linkPaths;
    BattleGrid m_grid;

private:
    void buildGrid();
    void applyEnhancements();
    void runLinkAnimation();

    unsigned m_laterCount = 0; ///< makes every runLater key unique
};
