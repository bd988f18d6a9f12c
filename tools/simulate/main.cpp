// simulate: plays free-play battles headless and checks the board after every step.
//   simulate [--mode classic|thunder] [--battles N] [--seed S] [--tap-ms T] [--frame-ms F] [--max-seconds M] [--quiet]
// Exits 1 on the first broken invariant, naming the seed that replays it.
#include "BattleSimulator.h"

#include "battle/BattleEnvironment.h"
#include "battle/GameModes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    SimulationSettings settings;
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
            ++i;
        } else if (arg == "--frame-ms" && value) {
            settings.frameSeconds = static_cast<float>(std::atof(value)) / 1000.0f;
            ++i;
        } else if (arg == "--max-seconds" && value) {
            settings.maxSeconds = static_cast<float>(std::atof(value));
            ++i;
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            std::fprintf(stderr,
                "usage: simulate [--mode classic|thunder] [--battles N] [--seed S] [--tap-ms T] [--frame-ms F] [--max-seconds M] [--quiet]\n");
            return 2;
        }
    }
    if (settings.tapSeconds <= 0)
        settings.tapSeconds = 0.3f;
    if (settings.frameSeconds <= 0)
        settings.frameSeconds = 0.05f;

    // No player data here: every skill at its first level, no enhancements.
    BattleEnvironment& environment = BattleEnvironment::shared();
    environment.getEnhanceProps = [] { return std::vector<int>{}; };
    environment.resetEnhanceProps = [] {};
    environment.getBarTotalTime = [] { return 60.0f; };
    environment.getSkillLevel = [](int) { return 1; };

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
