/*
 * Builds a one-line report of a fault, leaving out negative coordinates.
 */
#include "stage/StageFault.h"

std::string StageFault::describe() const {
    std::string line = file.empty() ? std::string("stages") : file;
    if (stage >= 0) line += (file.ends_with("databin2") ? " item " : " stage ") + std::to_string(stage);
    if (round >= 0) line += " round " + std::to_string(round);
    if (x >= 0 && y >= 0) line += " cell line " + std::to_string(y) + " char " + std::to_string(x);
    line += ": " + what;
    return line;
}
