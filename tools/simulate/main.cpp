// simulate: plays battles headless and checks the board after every step.
//   simulate [--mode classic|thunder] [--battles N] [--seed S] [--tap-ms T] [--frame-ms F] [--max-seconds M] [--quiet]
//   simulate --stage K --hard D [--runs N] [--seed S] [--tap-ms T]     one stage (K from 1), D 0..3
//   simulate --stages all [--hard D] [--runs N] [--seed S] [--tap-ms T] every stage
//   simulate --stages all --balance-table FILE [--runs N] [--seed S]   the balance table, three rhythms
// Exits 1 on the first broken invariant (naming the seed that replays it),
// and for the balance table also when a goal of the campaign fails.
#include "StageBalance.h"

#include "battle/BattleSimulator.h"
#include "battle/GameModes.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "stage/StageMgr.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const kHardNames[4] = {"Normal", "Medium", "Hard", "Crazy"};

/// The stage commands; answers the exit code.
int runStages(const std::string& stages, int stage, int hard, int runs, long seed, float tapSeconds,
              const std::string& table, const std::string& assets)
{
    eng::FileUtils::shared().setSearchPaths({assets});
    StageMgr::shared().loadStageRes();
    if (StageMgr::shared().getStagesCount() == 0) {
        std::fprintf(stderr, "no stages under %s\n", assets.c_str());
        return 2;
    }
    if (!table.empty()) {
        const std::vector<std::string> failures = writeBalanceTable(table, runs, seed);
        for (const std::string& f : failures) std::printf("GOAL FAILS %s\n", f.c_str());
        std::printf("balance table written to %s: %s\n", table.c_str(),
                    failures.empty() ? "all goals hold" : "some goals fail");
        return failures.empty() ? 0 : 1;
    }
    std::vector<int> list;
    if (stages == "all") {
        for (int k = 0; k < StageMgr::shared().getStagesCount(); ++k) list.push_back(k);
    } else if (stage >= 1 && stage <= StageMgr::shared().getStagesCount()) {
        list.push_back(stage - 1);
    } else {
        std::fprintf(stderr, "no stage %d (1..%d)\n", stage, StageMgr::shared().getStagesCount());
        return 2;
    }
    std::vector<int> hards;
    if (hard >= 0 && hard <= 3) hards.push_back(hard);
    else hards = {0, 1, 2, 3};
    std::string violation;
    const std::vector<StageBalanceRow> rows = balanceStages(list, hards, tapSeconds, runs, seed, violation);
    for (const StageBalanceRow& row : rows) {
        std::printf("stage %d %-6s runs=%d win-rate=%.0f%% mean-stars=%.2f three-stars=%d mean-time-left=%.1fs\n",
                    row.stage + 1, kHardNames[row.hard], row.runs, 100.0 * row.wins / std::max(1, row.runs),
                    row.meanStars, row.threeStars, row.meanTimeLeft);
    }
    if (!violation.empty()) {
        std::printf("VIOLATION %s\n", violation.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    SimulationSettings settings;
    std::string stages, table, assets = PAIRLINK_SOURCE_ASSETS;
    int stage = 0, hard = -1, runs = 10;
    bool tapGiven = false;
    int battles = 10;
    long seed = 1;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--mode" && value) {
            const std::string mode = value;
            if (mode == "classic")
                settings.subMode = Classic;
            else if (mode == "thunder")
                settings.subMode = Thunder;
            else {
                std::fprintf(stderr, "unknown mode %s\n", value);
                return 2;
            }
            ++i;
        } else if (arg == "--battles" && value) {
            battles = std::atoi(value);
            ++i;
        } else if (arg == "--seed" && value) {
            seed = std::atol(value);
            ++i;
        } else if (arg == "--tap-ms" && value) {
            settings.tapSeconds = static_cast<float>(std::atof(value)) / 1000.0f;
            tapGiven = true;
            ++i;
        } else if (arg == "--frame-ms" && value) {
            settings.frameSeconds = static_cast<float>(std::atof(value)) / 1000.0f;
            ++i;
        } else if (arg == "--max-seconds" && value) {
            settings.maxSeconds = static_cast<float>(std::atof(value));
            ++i;
        } else if (arg == "--stage" && value) {
            stage = std::atoi(value);
            ++i;
        } else if (arg == "--stages" && value) {
            stages = value;
            ++i;
        } else if (arg == "--hard" && value) {
            hard = std::atoi(value);
            ++i;
        } else if (arg == "--runs" && value) {
            runs = std::atoi(value);
            ++i;
        } else if (arg == "--balance-table" && value) {
            table = value;
            ++i;
        } else if (arg == "--assets" && value) {
            assets = value;
            if (!assets.empty() && assets.back() != '/') assets += '/';
            ++i;
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            std::fprintf(stderr,
                "usage: simulate [--mode classic|thunder] [--battles N] [--seed S] [--tap-ms T] [--frame-ms F] [--max-seconds M] [--quiet]\n"
                "       simulate --stage K --hard D [--runs N] [--seed S] [--tap-ms T] [--assets DIR]\n"
                "       simulate --stages all [--hard D] [--runs N] [--seed S] [--tap-ms T] [--assets DIR]\n"
                "       simulate --stages all --balance-table FILE [--runs N] [--seed S] [--assets DIR]\n");
            return 2;
        }
    }
    if (settings.tapSeconds <= 0)
        settings.tapSeconds = 0.3f;
    if (settings.frameSeconds <= 0)
        settings.frameSeconds = 0.05f;

    useHeadlessBattleEnvironment();
    // The battles' own log lines are not the report, and writing the misses of
    // the art a headless run never loads would cost more than the rules.
    eng::Log::setSink([](std::string_view) {});
    if (!stages.empty() || stage > 0)
        return runStages(stages, stage, hard, std::max(1, runs), seed, tapGiven ? settings.tapSeconds : 0.7f, table,
                         assets);

    long long score = 0, coins = 0, elims = 0, reshuffles = 0;
    int longest = 0;
    int capped = 0;
    double played = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < battles; ++k) {
        const long battleSeed = seed + k;
        const BattleOutcome out = simulateBattle(settings, battleSeed);
        if (!out.violation.empty()) {
            std::printf("VIOLATION seed=%ld: %s\n", battleSeed, out.violation.c_str());
            return 1;
        }
        if (!quiet)
            std::printf("battle %d seed=%ld score=%lld coins=%lld combo=%d elims=%d reshuffles=%d taps=%d seconds=%.0f%s\n",
                k, battleSeed, out.score, out.coins, out.longestCombo, out.eliminations, out.reshuffles, out.taps,
                out.seconds, out.capped ? " (capped)" : "");
        score += out.score;
        coins += out.coins;
        elims += out.eliminations;
        reshuffles += out.reshuffles;
        capped += out.capped ? 1 : 0;
        played += out.seconds;
        if (out.longestCombo > longest)
            longest = out.longestCombo;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Faster bots earn time and play longer battles; the last figure counts
    // play in 60-second battles.
    std::printf("total battles=%d score=%lld coins=%lld longest-combo=%d elims=%lld reshuffles=%lld capped=%d "
                "battles/s=%.0f play-seconds/s=%.0f 60s-battles/s=%.0f\n",
        battles, score, coins, longest, elims, reshuffles, capped, seconds > 0 ? battles / seconds : 0.0,
        seconds > 0 ? played / seconds : 0.0, seconds > 0 ? played / 60 / seconds : 0.0);
    return 0;
}
