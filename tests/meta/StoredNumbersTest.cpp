// Numbers read back from the player's file are kept to their meaningful range
// before any rule does arithmetic on them: a damaged or hand-edited save never
// wraps a sum round, never makes a price negative and never pays the player
// for buying.
#include "support/PlayerDataFixture.h"

#include "battle/BattleEnvironment.h"
#include "engine/core/Log.h"
#include "meta/UserSkills.h"

#include <climits>
#include <functional>

namespace {

class StoredNumbersTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        openDatabase();
    }
    /// A start on a new player's file whose row for `key` holds `text`.
    void startWith(const std::string& key, const std::string& text) {
        resetSingletons();
        std::filesystem::remove(dbPath());
        openDatabase();
        UserSettings::shared().loadSettings();
        ASSERT_TRUE(ResMgr::shared().flushUserInfo());
        ASSERT_TRUE(DBMgr::shared().updateSettings(key, text));
        UserSettings::shared().resetForTest();
        UserSettings::shared().loadSettings();
    }
};

struct StoredCase {
    const char* key;
    const char* stored;
    std::function<void()> act;
    std::function<int()> result;
    int expected;
};

TEST_F(StoredNumbersTest, ArithmeticOnStoredValuesStaysInRange) {
    ResMgr& res = ResMgr::shared();
    const std::string max = std::to_string(INT_MAX);
    const std::string min = std::to_string(INT_MIN);
    const StoredCase cases[] = {
        {"configCoinTotalNum", max.c_str(), [&] { res.incCoin(800); }, [&] { return res.getCoinTotalNum(); }, INT_MAX},
        {"configCoinTotalNum", min.c_str(), [&] { res.costCoin(5); }, [&] { return res.getCoinTotalNum(); }, INT_MIN},
        {"configGemTotalNum", max.c_str(), [&] { res.incGem(2); }, [&] { return res.getGemTotalNum(); }, INT_MAX},
        {"configLuckyBoxKeys", max.c_str(), [&] { res.incLuckyBoxKeys(1); }, [&] { return res.getLuckyBoxKeys(); },
         INT_MAX},
        {"configReviveCount", max.c_str(), [&] { res.incRevive(1); },
         [] { return UserSettings::shared().getInt("configReviveCount", 0); }, INT_MAX},
        {"configHpNum", max.c_str(), [&] { res.incHp(20); }, [&] { return res.getHpInfo().getHpNum(); }, INT_MAX},
        {"configHpNum", min.c_str(), [] {}, [&] { return res.getHpInfo().getHpNum(); }, 0},
        // Far-off end time and the lowest stored lives: the catch-up fills to five.
        {"configHpNum", min.c_str(),
         [&] {
             res.getHpInfo().setHpEndTime("1970-01-01 00:00:00");
             res.getHpInfo().setHpPassedTime(3e38f);
             MainHpTimeMgr::shared().restoreInfo();
         },
         [&] { return res.getHpInfo().getHpNum(); }, 5},
        // Opening an egg past the highest count still pays a positive award.
        {"digCount", max.c_str(),
         [&] {
             res.getUserEggInfo().setStock(1);
             MainDigTimeMgr::shared().openEgg();
         },
         [&] { return res.getCoinTotalNum() + res.getGemTotalNum() > 0 ? res.getUserEggInfo().getCount() : -1; },
         INT_MAX},
        // A negative count reads as none opened: the next egg is the first, one gem.
        {"digCount", "-7",
         [&] {
             res.getUserEggInfo().setStock(1);
             MainDigTimeMgr::shared().openEgg();
         },
         [&] { return res.getGemTotalNum(); }, 1},
        {"configSkillBomb", max.c_str(), [] {}, [] { return UserSkills::getSkillLevel(UserSkills::SkillBomb); }, 100},
        {"configSkillBomb", max.c_str(), [] {}, [] { return UserSkills::getSkillCost(UserSkills::SkillBomb); }, 40600},
        {"configSkillBomb", "-5", [] {}, [] { return UserSkills::getSkillCost(UserSkills::SkillBomb); }, 1000},
        // Buying with no coins at a damaged level pays nothing either way.
        {"configSkillBomb", "-5", [] { UserSkills::buySkillLevel(UserSkills::SkillBomb); },
         [&] { return res.getCoinTotalNum(); }, 0},
        {"configSkillBomb", "99", [] { UserSkills::skillLevelUp(UserSkills::SkillBomb); },
         [] { return UserSkills::getSkillLevel(UserSkills::SkillBomb); }, 100},
        // The battle's bonus-prop odds at the start of every battle.
        {"configSkillBomb", max.c_str(), [] {}, [] { return BattleEnvironment::shared().skillLevel(2) * 100; },
         10000},
        {"configAchieveGame", min.c_str(), [] {}, [&] { return res.getUserAchieveInfo().getAchieveGame(); }, 0},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        startWith(c.key, c.stored);
        eng::LogCapture log;
        c.act();
        EXPECT_EQ(c.result(), c.expected);
    }
    EXPECT_EQ(UserSkills::getSkillCostByLevel(UserSkills::SkillBomb, INT_MIN), 1000);
    EXPECT_EQ(UserSkills::getSkillCostByLevel(UserSkills::SkillBomb, INT_MAX), 40600);
}

} // namespace
