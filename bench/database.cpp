// Opening and keying the player database, and flushing every setting.
#include "data/ConfigValues.h"
#include "data/DBMgr.h"
#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

struct BenchDir {
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pairlink-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
        // The source tree's assets hold the settings file with the key phrase.
        const std::filesystem::path assets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
        eng::FileUtils::shared().setSearchPaths({assets.string()});
        eng::FileUtils::shared().setWritablePath(path);
        eng::Log::setSink([](std::string_view) {});
        ConfigValues::shared().load();
    }
    ~BenchDir() {
        DBMgr::shared().closeDB();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

BenchDir& benchDir() {
    static BenchDir dir;
    return dir;
}

void BM_OpenAndKeyDatabase(benchmark::State& state) {
    benchDir();
    ResMgr::shared().loadDBPath(); // creates the file and its tables once
    UserSettings::shared().loadSettings();
    UserSettings::shared().flushSettings();
    for (auto _ : state) {
        // Open, key, read every page to verify the key, create the missing tables.
        ResMgr::shared().loadDBPath();
        benchmark::DoNotOptimize(DBMgr::shared().isOpen());
    }
}
BENCHMARK(BM_OpenAndKeyDatabase)->Unit(benchmark::kMillisecond);

void BM_FlushUserInfo(benchmark::State& state) {
    benchDir();
    ResMgr::shared().loadDBPath();
    UserSettings::shared().loadSettings();
    int coins = 0;
    for (auto _ : state) {
        ResMgr::shared().setCoinTotalNum(++coins);
        benchmark::DoNotOptimize(ResMgr::shared().flushUserInfo());
    }
    state.counters["settings"] = static_cast<double>(UserSettings::shared().getSettingsMap().size());
}
BENCHMARK(BM_FlushUserInfo)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
