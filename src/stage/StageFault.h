#pragma once

#include <string>

/// One fault found in the stage documents, for the stage checker's report:
/// where (−1 where a coordinate does not apply) and what is wrong. Cells are
/// given as the layout text reads them: line y (0 = top), character x (0..11).
struct StageFault {
    std::string file;  ///< "stages/databin0", "stages/databin1" or "stages/databin2"
    int stage = -1;    ///< stage index from 0 (the item index for map items)
    int round = -1;
    int x = -1;
    int y = -1;
    std::string what;

    /// One line: file, stage, round, cell, what is wrong.
    std::string describe() const;
};
