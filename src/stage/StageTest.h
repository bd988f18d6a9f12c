#pragma once

#include "stage/StageFault.h"
#include "stage/StageTestBlockInfo.h"

#include <string>
#include <vector>

class StageInfo;

/// Checks the stages: every board layout can be played out (84 cells, an
/// even number of blocks, no two blocks that walls keep apart, no ice that no
/// block can free) and the rest of each stage can be played (picture counts,
/// thunder forms and targets, difficulties). Every fault is one log line and
/// one entry of `getFaults()`; nothing is changed or refused.
class StageTest final {
public:
    static constexpr int kRows = 7;
    static constexpr int kColumns = 12;
    static constexpr int kCells = kRows * kColumns;

    /// Layouts of every stage, then the stage-wide checks.
    void parseMaps(const std::vector<StageInfo>& stages);
    void parseMap(int k, const StageInfo& stage);
    void parseRound(int k, int r, const std::string& layout);
    /// Rounds and picture counts, thunder forms and targets, difficulties and
    /// awards, and blocks on the border ring.
    void checkStage(int k, const StageInfo& stage);

    /// A fault found elsewhere (while reading a document): logged and listed.
    void addFault(const StageFault& fault);
    const std::vector<StageFault>& getFaults() const { return m_faults; }
    void clearFaults() { m_faults.clear(); }

    // The layout under test: 7 lines of 12 cell characters, line 0 first.
    const std::vector<std::string>& getRows() const { return m_rows; }
    char getBlockByXY(int x, int y) const;
    int getRound() const { return m_round; }
    int getStageCount() const { return m_stageCount; }

    static bool isElement(char c) { return c >= '0' && c <= '3'; }
    static bool isEmptyBlock(char c) { return c == '0'; }
    static bool isNormal(char c) { return c == '1'; }
    static bool isWall(char c) { return c == '2'; }
    static bool isIce(char c) { return c == '3'; }
    static bool isElimAble(char c) { return c == '1' || c == '3'; }
    static bool isEmptyAndElimAble(char c) { return c == '0' || c == '1' || c == '3'; }
    /// 1 when 0 <= x < row length and the row's character x is ch, else 0.
    static int getBlockCount(const std::string& row, int x, char ch);
    /// The cell characters of a layout, everything else dropped.
    static std::string cellsOf(const std::string& layout);

    // The tests on the current layout; each answers whether it passed.
    bool oddTest(int k);
    bool iceLockTest(int k);
    bool wallLockTest(int k);
    /// Whether a and b could be joined with at most two turns when only walls block.
    bool elimAfter(const StageTestBlockInfo& a, const StageTestBlockInfo& b) const;
    bool catElim(const StageTestBlockInfo& a, const StageTestBlockInfo& b) const { return elimAfter(a, b); }
    bool elimDirect(const StageTestBlockInfo& a, const StageTestBlockInfo& b) const;
    bool elimOneCorner(const StageTestBlockInfo& a, const StageTestBlockInfo& b) const;
    bool elimTwoCorner(const StageTestBlockInfo& a, const StageTestBlockInfo& b) const;
    /// The ice search from a list of ice cells.
    bool iceSearch(const std::vector<StageTestBlockInfo>& cells) const;

private:
    void fault(int k, int r, int x, int y, const std::string& what);
    bool passable(int x, int y) const { return !isWall(getBlockByXY(x, y)); }

    int m_stageCount = 0;
    int m_round = 0;
    std::vector<std::string> m_rows;
    std::vector<StageFault> m_faults;
};
