#pragma once

class BattleGrid;

/// Dealing pictures onto a fresh board and the deal shuffle, shared by the
/// Classic rule sets.
namespace board_deal {

/// Deals pairs in cell order onto every empty field cell: the first kind is
/// lrand48() mod 19, then the next `blockTypes` kinds in turn (modulo 19).
/// Each dealt block is appended to the alive list.
void dealPairs(BattleGrid& grid, int blockTypes);

/// Swaps every picture with a random occupied field cell, trying up to five
/// candidates in index order from a random start to avoid placing a picture
/// next to an equal one; the fifth is taken anyway.
void shuffleAvoidingEqualNeighbours(BattleGrid& grid);

} // namespace board_deal
