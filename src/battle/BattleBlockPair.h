#pragma once

class BattleBlock;

/// A plain holder of two blocks (not owned), both empty when created.
class BattleBlockPair final {
public:
    BattleBlock* getBlock1() const { return m_block1; }
    void setBlock1(BattleBlock* block) { m_block1 = block; }
    BattleBlock* getBlock2() const { return m_block2; }
    void setBlock2(BattleBlock* block) { m_block2 = block; }

private:
    BattleBlock* m_block1 = nullptr;
    BattleBlock* m_block2 = nullptr;
};
