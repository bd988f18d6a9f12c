#pragma once

#include <string>
#include <vector>

/// The campaign's proof and balance: every stage played at a tapping rhythm
/// from a run of seeds, every difficulty judged from the same battles.
struct StageBalanceRow {
    int stage = 0;
    int hard = 0;
    int runs = 0;
    int wins = 0;
    int threeStars = 0;
    double meanStars = 0;   ///< over every run (a lost one counts 0)
    double meanTimeLeft = 0; ///< over the won runs
};

/// Rows for every stage in `stages` and every difficulty in `hards`, at one
/// rhythm; `violation` receives the first broken board rule, if any.
std::vector<StageBalanceRow> balanceStages(const std::vector<int>& stages, const std::vector<int>& hards,
                                           float tapSeconds, int runs, long seed, std::string& violation);

/// The rhythms of the balance table: a careful, an average and a fast player.
struct Rhythm {
    const char* name;
    int tapMs;
};
const std::vector<Rhythm>& balanceRhythms();

/// Writes the balance table (markdown) for the three rhythms and checks the
/// campaign's goals; answers the goals that fail (empty when all hold).
std::vector<std::string> writeBalanceTable(const std::string& path, int runs, long seed);
