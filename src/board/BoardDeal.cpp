/*
 * Fills the empty field cells with pairs, then mixes them. dealPairs puts both cells of a pair on
 * the alive list; the shuffle then exchanges contents between occupied cells only, so that list
 * stays right without being touched. Dealing must come first, since the shuffle skips empty cells.
 */
#include "board/BoardDeal.h"

#include "board/BattleGrid.h"
#include "board/BattleRandom.h"
#include "engine/core/Log.h"

#include <cstdlib>

namespace board_deal {

void dealPairs(BattleGrid& grid, int blockTypes)
{
    const int first = static_cast<int>(lrand48() % board::kPictureKinds);
    int pairs = 0;
    for (int i = 0; i < board::kCells - 1; ++i) {
        BlockCell* cell = grid.getBlock(i);
        if (!cell->canHatch())
            continue;
        // With first 17 and blockTypes 4 the pairs get kinds 17, 18, 0, 1 and then 17 again.
        // blockTypes is a divisor here, so it must not be 0.
        const int kind = (first + pairs % blockTypes) % board::kPictureKinds;
        cell->setBlockIconType(kind);
        cell->setElim(false);
        grid.addAliveBlock(cell);
        ++pairs;
        for (int j = i + 1; j < board::kCells; ++j) {
            BlockCell* partner = grid.getBlock(j);
            if (partner->canHatch()) {
                partner->setBlockIconType(kind);
                // The partner now fails canHatch, so the outer loop passes over it later.
                partner->setElim(false);
                grid.addAliveBlock(partner);
                break;
            }
        }
    }
}

void shuffleAvoidingEqualNeighbours(BattleGrid& grid)
{
    for (int i = 0; i < board::kCells; ++i) {
        BlockCell& source = *grid.getBlock(i);
        if (!source.canSwapAsSrc())
            continue;
        int j = battle_random::position(board::kCells - 1);
        int tries = 0;
        // A picture always has a field cell to go to under the rules (its own
        // cell); the step cap only guards a board that breaks them.
        for (int steps = 0;; ++steps) {
            if (steps > board::kCells * 5) {
                eng::Log::printf("BattleMode randMapAllBlocks no destination error! index=%d", i);
                j = i;
                break;
            }
            const BlockCell& dest = *grid.getBlock(j);
            if (dest.canSwapAsDest()) {
                // Asked in both directions because the swap moves two pictures. A later swap may
                // still bring equal ones together.
                if (!grid.hasSameNeighbor(source, dest) && !grid.hasSameNeighbor(dest, source))
                    break;
                if (tries > 3)
                    break;
                ++tries;
            }
            j = (j + 1) % board::kCells;
        }
        source.swapBlock(*grid.getBlock(j));
    }
}

} // namespace board_deal
