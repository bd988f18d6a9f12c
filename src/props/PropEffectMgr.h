#pragma once

#include <vector>

class BattleMode;
class BattleBlock;

/// Fires prop effects on the running battle (a short-lived effect object per
/// use, configured with the numbers here) and pays out the scores and coins
/// of eliminated blocks. Owned by its battle mode.
class PropEffectMgr {
public:
    explicit PropEffectMgr(BattleMode* mode) : m_battleMode(mode) {}
    virtual ~PropEffectMgr() = default;

    /// Dispatches by prop effect type; unknown types do nothing.
    void performProp(int type);
    void performAdditionProp(BattleBlock* block);
    void performAdditionProp(const std::vector<BattleBlock*>& blocks);

    void collectScore(BattleBlock* block);
    void collectScores(const std::vector<BattleBlock*>& blocks);
    void collectCoin(BattleBlock* block, int side, float spin);
    /// Pairs (1, 0), (3, 2), ...: the left block of a pair flies from side 0
    /// with spin +360, the right one from side 1 with -360; an odd last block
    /// from side 0.
    void collectCoins(const std::vector<BattleBlock*>& blocks);

    BattleMode* getBattleMode() const { return m_battleMode; }
    void setBattleMode(BattleMode* mode) { m_battleMode = mode; }
    int getTimeDelay() const { return m_timeDelay; }
    void setTimeDelay(int seconds) { m_timeDelay = seconds; }
    int getTimeFreeze() const { return m_timeFreeze; }
    void setTimeFreeze(int seconds) { m_timeFreeze = seconds; }
    int getBombCount() const { return m_bombCount; }
    void setBombCount(int count) { m_bombCount = count; }

private:
    BattleMode* m_battleMode;
    int m_timeDelay = 5;   ///< seconds
    int m_timeFreeze = 0;  ///< seconds
    int m_bombCount = 6;   ///< blocks
};
