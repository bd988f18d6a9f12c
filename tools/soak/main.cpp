// soak: plays many simulated battles of the four rule sets (free-play Classic
// and Thunder, stage Classic and Thunder) with the board's invariant checks on,
// varying seed, tap rhythm and frame step, and ends with one summary line.
// Built in the sanitizer tree by scripts/soak, so a memory error or undefined
// behaviour anywhere in a battle stops it with the sanitizer's report.
//   soak [--battles N] [--seed S] [--assets DIR]
#include "battle/BattleSimulator.h"
#include "battle/GameModes.h"
#include "battle/StageSimulator.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "stage/StageMgr.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum Kind { FreeClassic, FreeThunder, StageClassic, StageThunder, KindCount };
const char* const kKindNames[KindCount] = {"free Classic", "free Thunder", "stage Classic", "stage Thunder"};

/// A rhythm and a frame step drawn from the battle's seed: from a quick player
/// to a slow one, from a smooth frame rate to a stuttering one.
float tapSecondsOf(long seed) { return 0.15f + static_cast<float>(seed % 11) * 0.1f; }
float frameSecondsOf(long seed) { return seed % 3 == 0 ? 1.0f / 60 : (seed % 3 == 1 ? 0.05f : 0.2f); }

} // namespace

int main(int argc, char** argv)
{
    int battles = 10000;
    long seed = 1;
    std::string assets = PAIRLINK_SOURCE_ASSETS;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--battles" && value) {
            battles = std::atoi(value);
            ++i;
        } else if (arg == "--seed" && value) {
            seed = std::atol(value);
            ++i;
        } else if (arg == "--assets" && value) {
            assets = value;
            ++i;
        } else {
            std::fprintf(stderr, "usage: soak [--battles N] [--seed S] [--assets DIR]\n");
            return 2;
        }
    }

    eng::FileUtils::shared().setSearchPaths({assets});
    StageMgr::shared().loadStageRes();
    std::vector<int> stagesOf[2]; // Classic, Thunder
    for (int k = 0; k < StageMgr::shared().getStagesCount(); ++k) {
        stagesOf[StageMgr::shared().getStageInfo(k).isThunderGate() ? 1 : 0].push_back(k);
    }
    if (stagesOf[0].empty() || stagesOf[1].empty()) {
        std::fprintf(stderr, "soak: no stages of both rule sets under %s\n", assets.c_str());
        return 2;
    }
    // The battles' own log lines (reshuffles given up, ...) are not the report.
    eng::Log::setSink([](std::string_view) {});
    useHeadlessBattleEnvironment();

    int played[KindCount] = {};
    int broken = 0;
    std::string firstBroken;
    double seconds = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < battles; ++n) {
        const long s = seed + n;
        const Kind kind = static_cast<Kind>(n % KindCount);
        std::string violation;
        if (kind == FreeClassic || kind == FreeThunder) {
            SimulationSettings settings;
            settings.subMode = kind == FreeClassic ? Classic : Thunder;
            settings.tapSeconds = tapSecondsOf(s);
            settings.frameSeconds = frameSecondsOf(s);
            const BattleOutcome out = simulateBattle(settings, s);
            violation = out.violation;
            seconds += out.seconds;
        } else {
            const std::vector<int>& pool = stagesOf[kind == StageThunder ? 1 : 0];
            StageSimulationSettings settings;
            settings.stage = pool[static_cast<size_t>(n / KindCount) % pool.size()];
            settings.hard = static_cast<int>((n / KindCount) % 4);
            settings.tapSeconds = tapSecondsOf(s);
            settings.frameSeconds = frameSecondsOf(s);
            const StageOutcome out = simulateStage(settings, s);
            violation = out.violation;
            if (violation.empty() && out.settles != 1)
                violation = "the stage ended " + std::to_string(out.settles) + " times";
            seconds += out.seconds;
        }
        ++played[kind];
        if (!violation.empty()) {
            if (firstBroken.empty())
                firstBroken = std::string(kKindNames[kind]) + " seed " + std::to_string(s) + ": " + violation;
            ++broken;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %d battles (%d %s, %d %s, %d %s, %d %s), %.0f s of play in %.0f s, %d invariant%s broken%s%s\n",
        battles, played[0], kKindNames[0], played[1], kKindNames[1], played[2], kKindNames[2], played[3],
        kKindNames[3], seconds, wall, broken, broken == 1 ? "" : "s", firstBroken.empty() ? "" : "; first: ",
        firstBroken.c_str());
    return broken == 0 ? 0 : 1;
}
