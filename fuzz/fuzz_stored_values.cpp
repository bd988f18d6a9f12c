// Values read back from the player's database: "key=value" lines over the
// defaults, then every rule that does arithmetic on stored numbers.
#include "FuzzSupport.h"

#include "battle/BattleEnvironment.h"
#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "engine/core/Clock.h"
#include "meta/AchieveDataLoader.h"
#include "meta/MainDigTimeMgr.h"
#include "meta/MainHpTimeMgr.h"
#include "meta/UserSkills.h"

#include <climits>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The clock is never advanced, so rules that compare stored times with the present give the
    // same result each time an input is replayed.
    static eng::ManualClock clock(1767225600LL * 1000000);
    static const bool ready = [] {
        fuzzsupport::quietLog();
        eng::Clock::install(&clock);
        return true;
    }();
    (void)ready;
    UserSettings& store = UserSettings::shared();
    store.resetForTest();
    store.initDefault();
    std::istringstream in{std::string(fuzzsupport::bytesOf(data, size))};
    for (std::string line; std::getline(in, line);) {
        // Split at the first '=', so "a=b=c" stores "b=c" under "a". A line without '=' is
        // skipped.
        const size_t eq = line.find('=');
        if (eq != std::string::npos) store.setString(line.substr(0, eq), line.substr(eq + 1));
    }
    // Comes after the lines are stored, so that the cached values are taken from the input and not
    // from the defaults.
    store.loadQucikCacheData();

    ResMgr& res = ResMgr::shared();
    for (int type = 1; type <= 4; ++type) {
        if (UserSkills::getSkillCost(type) <= 0) __builtin_trap();  // no price may pay the player
        (void)BattleEnvironment::shared().skillLevel(type);
        UserSkills::buySkillLevel(type);
    }
    // The extremes push sums past the int range unless they are bounded, and INT_MIN has no
    // positive counterpart to negate to.
    for (int amount : {1, -1, INT_MAX, INT_MIN}) {
        res.incCoin(amount);
        res.incGem(amount);
        res.incLuckyBoxKeys(amount);
        res.incRevive(amount);
        res.incHp(amount);
        res.costCoin(amount);
    }
    MainHpTimeMgr& lives = MainHpTimeMgr::shared();
    lives.setRestored(false);
    lives.restoreInfo();
    // 1e30 seconds is far beyond any integer type, so a count of elapsed steps must be limited
    // before it is converted.
    lives.timeUpdate(1e30f);
    lives.checkpoint();
    if (res.getHpInfo().getHpNum() < 0) __builtin_trap();
    MainDigTimeMgr& egg = MainDigTimeMgr::shared();
    egg.setRestored(false);
    egg.restoreInfo();
    egg.timeUpdate(1e30f);
    if (egg.openEgg().getAwardAmount() < 0) __builtin_trap();
    res.getAchieveDataLoader().loadAchieveData();
    for (int type = 3; type <= 7; ++type) res.getAchieveDataLoader().drawAchieve(type);
    // The managers outlive this run, so their timers are stopped before the next input resets the
    // store.
    lives.stopTimer();
    egg.stopTimer();
    return 0;
}
