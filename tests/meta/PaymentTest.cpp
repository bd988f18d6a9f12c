// Every paying path stores its payment and what records it in one transaction:
// a write that fails pays nothing and leaves the claim to be made again.
#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"
#include "meta/AchieveDataLoader.h"
#include "meta/UserSkills.h"

namespace {

class PaymentTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        openDatabase();
        UserSettings::shared().loadSettings();
        DBMgr::shared().loadPropItemsData();
        ResMgr::shared().loadAchieveData();
    }
    AchieveDataLoader& achievements() { return ResMgr::shared().getAchieveDataLoader(); }
};

TEST_F(PaymentTest, APropClaimWhoseWriteFailsPaysNothingAndCanBeClaimedOnceLater) {
    // The first level of the prop ladder pays one stage tip (prop 9).
    ResMgr::shared().getUserAchieveInfo().setAchieveProp(1);
    ASSERT_TRUE(ResMgr::shared().flushUserInfo());
    achievements().reloadAchieveData();

    failSettingWrites(true);
    {
        eng::LogCapture log;
        EXPECT_FALSE(achievements().drawAchieve(UserAchieveInfo::AchieveProp));
    }
    EXPECT_EQ(propCount(9), 0);
    EXPECT_EQ(ResMgr::shared().getUserAchieveInfo().getAchieveDrawProp(), 0);

    // After a restart on the file, the level is still there to claim, once.
    failSettingWrites(false);
    restartFromFile();
    achievements().reloadAchieveData();
    EXPECT_TRUE(achievements().drawAchieve(UserAchieveInfo::AchieveProp));
    EXPECT_FALSE(achievements().drawAchieve(UserAchieveInfo::AchieveProp));
    restartFromFile();
    achievements().reloadAchieveData();
    EXPECT_FALSE(achievements().drawAchieve(UserAchieveInfo::AchieveProp));
    EXPECT_EQ(propCount(9), 1);
    EXPECT_EQ(storedInt("configAchieveDrawProp"), 1);
}

// Each path: set up something to pay, fail the write, check nothing moved in
// memory or in the file, then let it through and check it pays exactly once.
struct PayingPath {
    const char* name;
    void (*prepare)();
    bool (*pay)();
    const char* walletKey; ///< the setting the payment changes
    int paid;              ///< its value once paid
};

const PayingPath kPaths[] = {
    {"coin claim", [] { ResMgr::shared().getUserAchieveInfo().setAchieveStar(10); },
     [] { return ResMgr::shared().getAchieveDataLoader().drawAchieve(UserAchieveInfo::AchieveStar); },
     "configCoinTotalNum", 800},
    {"dig egg", [] { ResMgr::shared().getUserEggInfo().setStock(1); },
     [] { return MainDigTimeMgr::shared().openEgg().getAwardAmount() > 0; }, "configGemTotalNum", 1},
    {"skill level", [] { ResMgr::shared().setCoinTotalNum(1000); },
     [] { return UserSkills::buySkillLevel(UserSkills::SkillBomb); }, "configCoinTotalNum", 0},
};

TEST_F(PaymentTest, EveryPathPaysOnceOrNotAtAll) {
    for (const PayingPath& path : kPaths) {
        SCOPED_TRACE(path.name);
        TearDown();
        SetUp();
        path.prepare();
        ASSERT_TRUE(ResMgr::shared().flushUserInfo());
        achievements().reloadAchieveData();
        const UserSettings::SettingsMap before = UserSettings::shared().getSettingsMap();

        failSettingWrites(true);
        {
            eng::LogCapture log;
            EXPECT_FALSE(path.pay());
        }
        UserSettings::shared().saveQucikCacheData();
        EXPECT_EQ(UserSettings::shared().getSettingsMap(), before) << "memory kept a payment the file did not";

        failSettingWrites(false);
        restartFromFile();
        achievements().reloadAchieveData();
        EXPECT_TRUE(path.pay());
        EXPECT_EQ(storedInt(path.walletKey), path.paid);
        EXPECT_FALSE(path.pay()) << "paid twice";
    }
}

} // namespace
