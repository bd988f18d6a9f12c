/*
 * Walks the stages in order, cuts each board layout into a grid of characters and tests that grid,
 * then checks the rest of the stage. parseRound() fills m_rows and m_round, and the odd, ice and
 * wall tests read them, so it has to run first. The wall test builds its joins in steps: a
 * straight line, then one corner, then two. checkStage() works from the StageInfo alone and leaves
 * the grid untouched. Faults gather in m_faults until clearFaults() is called.
 */
#include "stage/StageTest.h"

#include "engine/core/Log.h"
#include "props/PropItemTypes.h"
#include "stage/StageInfo.h"

#include <algorithm>
#include <set>

namespace {
const char* const kStagesFile = "stages/databin1";
}

// Only lists the fault; the callers write the log line first. An r of -1 means the whole stage,
// and an x and y of -1 mean that no single cell is at fault.
void StageTest::fault(int k, int r, int x, int y, const std::string& what) {
    m_faults.push_back(StageFault{kStagesFile, k, r, x, y, what});
}

void StageTest::addFault(const StageFault& fault) {
    eng::Log::printf("StageTest error! %s", fault.describe().c_str());
    m_faults.push_back(fault);
}

int StageTest::getBlockCount(const std::string& row, int x, char ch) {
    return x >= 0 && x < static_cast<int>(row.size()) && row[static_cast<size_t>(x)] == ch ? 1 : 0;
}

// "01, 23" gives "0123". A stray digit such as 4 is dropped too, so where it takes the place of a
// cell the count comes out short.
std::string StageTest::cellsOf(const std::string& layout) {
    std::string cells;
    for (char c : layout)
        if (isElement(c)) cells.push_back(c);
    return cells;
}

// A place off the grid gives '\0', which is neither wall, block nor ice. passable() is therefore
// true there, and code that walks over the grid must keep its own bounds.
char StageTest::getBlockByXY(int x, int y) const {
    if (y < 0 || y >= static_cast<int>(m_rows.size())) return '\0';
    const std::string& row = m_rows[static_cast<size_t>(y)];
    return x >= 0 && x < static_cast<int>(row.size()) ? row[static_cast<size_t>(x)] : '\0';
}

void StageTest::parseMaps(const std::vector<StageInfo>& stages) {
    m_stageCount = static_cast<int>(stages.size());
    for (int k = 0; k < m_stageCount; ++k) {
        parseMap(k, stages[static_cast<size_t>(k)]);
        checkStage(k, stages[static_cast<size_t>(k)]);
    }
}

void StageTest::parseMap(int k, const StageInfo& stage) {
    const std::vector<std::string>& layouts = stage.getMapMatrixs();
    for (int r = 0; r < static_cast<int>(layouts.size()); ++r) parseRound(k, r, layouts[static_cast<size_t>(r)]);
}

// m_rows is emptied before the size check, so a layout of the wrong size leaves no rows from the
// round before it, and none of the three tests runs on it.
void StageTest::parseRound(int k, int r, const std::string& layout) {
    m_round = r;
    m_rows.clear();
    const std::string cells = cellsOf(layout);
    if (static_cast<int>(cells.size()) != kCells) {
        eng::Log::printf("Parse stage map error!! stage=%d round=%d dest size=%d real size=%zu", k, r, kCells,
                         cells.size());
        fault(k, r, -1, -1, "the layout has " + std::to_string(cells.size()) + " cells, not 84");
        return;
    }
    // The cells are in reading order, so y = 1 takes characters 12 to 23.
    for (int y = 0; y < kRows; ++y) m_rows.push_back(cells.substr(static_cast<size_t>(y * kColumns), kColumns));
    oddTest(k);
    iceLockTest(k);
    wallLockTest(k);
}

// Normal blocks and ice both count; walls and empty cells do not. Blocks leave in pairs, so 37 of
// them would leave one over.
bool StageTest::oddTest(int k) {
    int blocks = 0;
    for (const std::string& row : m_rows)
        for (char c : row) blocks += isElimAble(c) ? 1 : 0;
    if (blocks % 2 == 0) return true;
    eng::Log::printf("oddTest error! round= %d stageNum = %d", m_round, k);
    fault(k, m_round, -1, -1, "odd number of blocks (" + std::to_string(blocks) + "): one can never go");
    return false;
}

// Looks only at the cells strictly between a and b: with x 2 and 5 on one line it tests 3 and 4.
// The ends are not tested, so direct neighbours connect, and a caller that passes a corner must
// test that corner itself. Other blocks do not stop the line.
bool StageTest::elimDirect(const StageTestBlockInfo& a, const StageTestBlockInfo& b) const {
    if (a.getY() == b.getY()) {
        const int from = std::min(a.getX(), b.getX());
        const int to = std::max(a.getX(), b.getX());
        for (int x = from + 1; x < to; ++x)
            if (!passable(x, a.getY())) return false;
        return true;
    }
    if (a.getX() == b.getX()) {
        const int from = std::min(a.getY(), b.getY());
        const int to = std::max(a.getY(), b.getY());
        for (int y = from + 1; y < to; ++y)
            if (!passable(a.getX(), y)) return false;
        return true;
    }
    return false;
}

// Tries the two other corners of the rectangle spanned by a and b: for (2,1) and (5,4) these are
// (2,4) and (5,1). The corner gets its own passable() test because elimDirect() skips its end
// points.
bool StageTest::elimOneCorner(const StageTestBlockInfo& a, const StageTestBlockInfo& b) const {
    const StageTestBlockInfo first(a.getX(), b.getY(), 0);
    if (passable(first.getX(), first.getY()) && elimDirect(a, first) && elimDirect(first, b)) return true;
    const StageTestBlockInfo second(b.getX(), a.getY(), 0);
    return passable(second.getX(), second.getY()) && elimDirect(a, second) && elimDirect(second, b);
}

// Each cell reached on a straight walk from a serves as the first turn, and elimOneCorner() looks
// for the second turn from there to b.
bool StageTest::elimTwoCorner(const StageTestBlockInfo& a, const StageTestBlockInfo& b) const {
    // Towards line 0, line 6, character 0, character 11; each walk ends at a wall or the edge.
    const int steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& step : steps) {
        int x = a.getX() + step[0];
        int y = a.getY() + step[1];
        // The bounds come before passable(), which is true off the grid; without them a walk would
        // run on past the edge.
        while (x >= 0 && x < kColumns && y >= 0 && y < kRows && passable(x, y)) {
            if (elimOneCorner(StageTestBlockInfo(x, y, 0), b)) return true;
            x += step[0];
            y += step[1];
        }
    }
    return false;
}

bool StageTest::elimAfter(const StageTestBlockInfo& a, const StageTestBlockInfo& b) const {
    return elimDirect(a, b) || elimOneCorner(a, b) || elimTwoCorner(a, b);
}

// Pairs each block with the others on its own line and on later lines, and goes on after a
// failure, so a round can list many separated pairs. A block in between counts as open; only walls
// can make a pair fail.
bool StageTest::wallLockTest(int k) {
    bool passed = true;
    for (int ay = 0; ay < kRows; ++ay) {
        for (int ax = 0; ax < kColumns; ++ax) {
            if (!isElimAble(getBlockByXY(ax, ay))) continue;
            const StageTestBlockInfo a(ax, ay, 0);
            for (int by = ay; by < kRows; ++by) {
                for (int bx = 0; bx < kColumns; ++bx) {
                    if ((bx == ax && by == ay) || !isElimAble(getBlockByXY(bx, by))) continue;
                    const StageTestBlockInfo b(bx, by, 0);
                    if (catElim(a, b)) continue;
                    passed = false;
                    eng::Log::printf("wallLockTest error! round= %d stageNum = %d block=%d:%d cannot elim with block=%d:%d",
                                     m_round, k, ax, ay, bx, by);
                    fault(k, m_round, ax, ay,
                          "walls keep this block from the block at line " + std::to_string(by) + " char " +
                              std::to_string(bx));
                }
            }
        }
    }
    return passed;
}

// The search succeeds at a cell that touches two or more normal blocks, or one normal block and
// more ice in a direction still open to it. In a line "1331" the search from the first 3 finds a
// block on its left and ice on its right, so it succeeds at once. A lone ice with a single normal
// neighbour fails.
bool StageTest::iceSearch(const std::vector<StageTestBlockInfo>& cells) const {
    for (const StageTestBlockInfo& cell : cells) {
        const int x = cell.getX();
        const int y = cell.getY();
        // Neighbours off the grid read as no cell.
        const int normal = (isNormal(getBlockByXY(x - 1, y)) ? 1 : 0) + (isNormal(getBlockByXY(x + 1, y)) ? 1 : 0) +
                           (isNormal(getBlockByXY(x, y + 1)) ? 1 : 0) + (isNormal(getBlockByXY(x, y - 1)) ? 1 : 0);
        std::vector<StageTestBlockInfo> next;
        // The start, tag 0, looks in all four directions. After that tag 2 moves only left or up
        // and tag 1 only right or down, so x + y keeps falling or keeps rising and no path returns
        // to a cell.
        if (cell.getTag() == 0 || cell.getTag() == 2) {
            if (isIce(getBlockByXY(x - 1, y))) next.emplace_back(x - 1, y, 2);
            if (isIce(getBlockByXY(x, y - 1))) next.emplace_back(x, y - 1, 2);
        }
        if (cell.getTag() == 0 || cell.getTag() == 1) {
            if (isIce(getBlockByXY(x + 1, y))) next.emplace_back(x + 1, y, 1);
            if (isIce(getBlockByXY(x, y + 1))) next.emplace_back(x, y + 1, 1);
        }
        if (normal > 1) return true;
        if (normal == 1 && !next.empty()) return true;
        // Each step keeps going the way it came, so the search ends.
        if (!next.empty()) return iceSearch(next);
    }
    return false;
}

// Each ice cell gets a fresh search, but the first failure ends the test, so a round lists at most
// one ice fault.
bool StageTest::iceLockTest(int k) {
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            if (!isIce(getBlockByXY(x, y))) continue;
            if (iceSearch({StageTestBlockInfo(x, y, 0)})) continue;
            eng::Log::printf("iceLockTest error! round= %d stageNum = %d i = %d j = %d", m_round, k, y, x);
            eng::Log::printf("row= %s end!", m_rows[static_cast<size_t>(y)].c_str());
            fault(k, m_round, x, y, "no block can free this ice");
            return false;
        }
    }
    return true;
}

void StageTest::checkStage(int k, const StageInfo& stage) {
    auto report = [&](int r, int x, int y, const std::string& what) {
        eng::Log::printf("StageTest error! stage=%d round=%d: %s", k, r, what.c_str());
        fault(k, r, x, y, what);
    };
    const std::vector<std::string>& layouts = stage.getMapMatrixs();
    const std::vector<int>& kinds = stage.getBlockTypes();
    if (layouts.empty()) report(-1, -1, -1, "no rounds");
    for (int r = 0; r < static_cast<int>(layouts.size()); ++r) {
        // A round without an entry reads as 0 and is reported: with three layouts and two counts,
        // that is round 2.
        const int count = r < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(r)] : 0;
        if (count < 1 || count > 19) report(r, -1, -1, "blockTypes " + std::to_string(count) + " is not 1..19");
        const std::string cells = cellsOf(layouts[static_cast<size_t>(r)]);
        // parseRound() reports a wrong size; skipping such a layout here keeps the index below in
        // range.
        if (static_cast<int>(cells.size()) != kCells) continue;
        for (int i = 0; i < kCells; ++i) {
            const int x = i % kColumns;
            const int y = i / kColumns;
            const bool ring = x == 0 || y == 0 || x == kColumns - 1 || y == kRows - 1;
            if (ring && isElimAble(cells[static_cast<size_t>(i)]))
                report(r, x, y, "a block on the border ring can never be picked");
        }
    }

    if (stage.isThunderGate()) {
        if (layouts.size() < 2)
            report(-1, -1, -1, "a thunder stage needs two forms, it has " + std::to_string(layouts.size()));
        bool hasIce = false;
        for (size_t f = 0; f < layouts.size() && f < 2; ++f)
            if (cellsOf(layouts[f]).find('3') != std::string::npos) hasIce = true;
        // A set, so a picture named by two targets counts once: targets 4, 4 and 7 need two kinds.
        // Ice and pictures out of range stay out.
        std::set<int> pictures;
        for (const StageThunderInfo& target : stage.getThunderInfos()) {
            const int type = target.getElimBlockType();
            if (type == StageThunderInfo::kIceType) {
                if (!hasIce) report(-1, -1, -1, "an ice target, but its forms hold no ice");
            } else if (type < 0 || type > 18) {
                report(-1, -1, -1, "target picture " + std::to_string(type) + " can never be dealt");
            } else {
                pictures.insert(type);
            }
            if (target.getElimBlockCount() < 1)
                report(-1, -1, -1, "target " + std::to_string(type) + " asks for " +
                                       std::to_string(target.getElimBlockCount()) + " blocks");
            if (target.getRate() < 1)
                report(-1, -1, -1, "target " + std::to_string(type) + " has rate " + std::to_string(target.getRate()));
        }
        // A form needs at least as many kinds as there are distinct target pictures: with 4
        // pictures, a count of 3 is reported.
        for (size_t f = 0; f < kinds.size() && f < 2; ++f) {
            if (kinds[f] < static_cast<int>(pictures.size()))
                report(static_cast<int>(f), -1, -1,
                       "blockTypes " + std::to_string(kinds[f]) + " is below its " + std::to_string(pictures.size()) +
                           " target pictures");
        }
    }

    const std::vector<StageHardInfo>& hards = stage.getHards();
    if (hards.empty()) report(-1, -1, -1, "no difficulty");
    bool present[StageHardInfo::kHardCount] = {};
    for (const StageHardInfo& hard : hards) {
        const std::string name = "difficulty " + std::to_string(hard.getHard());
        // The range is tested first because the value is used as an index into present.
        if (hard.getHard() < 0 || hard.getHard() >= StageHardInfo::kHardCount)
            report(-1, -1, -1, name + " is beyond Crazy");
        else
            present[hard.getHard()] = true;
        if (hard.getTotalTime() <= 0) report(-1, -1, -1, name + " has a time of " + std::to_string(hard.getTotalTime()));
        // Equal thresholds pass: 0, 50, 50 is accepted, while 60, 50, 80 is not.
        if (!(0 <= hard.getStar1() && hard.getStar1() <= hard.getStar2() && hard.getStar2() <= hard.getStar3() &&
              hard.getStar3() <= 100))
            report(-1, -1, -1, name + " has star thresholds out of order");
        const int types[] = {hard.getAwardType1(), hard.getAwardType2(), hard.getAwardType3()};
        const int amounts[] = {hard.getAwardAmount1(), hard.getAwardAmount2(), hard.getAwardAmount3()};
        for (int s = 0; s < 3; ++s) {
            if (types[s] < StageAwardInfo::Coin || types[s] > StageAwardInfo::Gem || amounts[s] < 0)
                report(-1, -1, -1, name + " has a bad award for " + std::to_string(s + 1) + " stars");
        }
        for (const StageAwardInfo& award : hard.getAwards()) {
            // The prop matters only when the award type is Prop, and GatePropsEnd itself is
            // already out of range.
            const bool badType = award.getAwardType() < StageAwardInfo::Coin || award.getAwardType() > StageAwardInfo::Gem;
            // Only the four stage props can be used or shown in the campaign.
            const bool badProp = award.getAwardType() == StageAwardInfo::Prop &&
                                 (award.getPropType() < GateTip || award.getPropType() >= GatePropsEnd);
            if (badType || badProp || award.getAwardAmount() < 0) report(-1, -1, -1, name + " has a bad pass award");
        }
    }
    // With no difficulties the single report above is enough; otherwise each absent one is named.
    if (!hards.empty()) {
        for (int h = 0; h < StageHardInfo::kHardCount; ++h)
            if (!present[h]) report(-1, -1, -1, "difficulty " + std::to_string(h) + " is missing");
    }
}
