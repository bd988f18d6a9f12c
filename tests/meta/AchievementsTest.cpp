/*
 * Runs the achievement ladders against a real database. The player's counters are set directly, a
 * reload rebuilds the loader's list from them, and drawAchieve then pays one level and moves that
 * entry to the next. Progress and the last claimed level are separate counters, and the gap
 * between them decides whether a claim is due. The loader, the counters and the totals are shared
 * singletons, so each test sets the counters it relies on.
 */
#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"
#include "meta/AchieveDataLoader.h"

namespace {

class AchievementsTest : public PlayerDataFixture {
protected:
    // The database must be open before settings and props are read from it. The text hook is in
    // place before the achievements load, so that descriptions show their text keys in angle
    // brackets instead of translated words.
    void SetUp() override {
        PlayerDataFixture::SetUp();
        openDatabase();
        UserSettings::shared().loadSettings();
        DBMgr::shared().loadPropItemsData();
        PlayerDataHooks::shared().getText = [](const std::string& key) { return "<" + key + ">"; };
        loader().loadAchieveData();
    }

    AchieveDataLoader& loader() { return ResMgr::shared().getAchieveDataLoader(); }
    UserAchieveInfo& user() { return ResMgr::shared().getUserAchieveInfo(); }
    std::vector<int> sortedKinds() {
        std::vector<int> kinds;
        for (const AchieveInfo& info : loader().getAchieveItemInfosBySort()) kinds.push_back(info.getItemType());
        return kinds;
    }
};

TEST_F(AchievementsTest, NewPlayerSeesEveryFirstLevel) {
    const auto& list = loader().getAchieveItemInfos();
    ASSERT_EQ(list.size(), 4u);
    // Kinds run from 3 to 6, so the entry at index i has kind i + 3 and needs the amount at the
    // same index here.
    const int firstLevels[] = {1, 1, 10, 10};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i].getItemType(), static_cast<int>(i) + 3);
        EXPECT_FALSE(list[i].getCompleted());
        EXPECT_EQ(list[i].getReqAmount(), firstLevels[i]);
        EXPECT_EQ(list[i].getAwards().size(), 1u);
    }
    EXPECT_EQ(list[0].getAchieveDsp(), "<userAchieveRevive1>1<userAchieveRevive2>");
    EXPECT_EQ(list[2].getHandlingDsp(), "0/10");
    EXPECT_EQ(list[1].getAwards()[0].getPropType(), 9);

    user().setAchieveRevive(1);
    ResMgr::shared().reloadAchieveData(UserAchieveInfo::AchieveRevive);
    user().setAchieveGame(10);
    ResMgr::shared().reloadAchieveData(UserAchieveInfo::AchieveGame);
    // Kinds 3 and 6 have reached their first levels (1 and 10) and move ahead of the unfinished 4
    // and 5. Within each group the order by kind stays.
    EXPECT_EQ(sortedKinds(), (std::vector<int>{3, 6, 4, 5}));
}

TEST_F(AchievementsTest, ClaimingMovesToTheNextLevel) {
    // With level 6 already claimed, the next is 12, and 15 covers it. Claiming pays 15 gems and
    // moves on to 16, which leaves the entry at "15/16" and not complete.
    user().setAchieveRevive(15);
    user().setAchieveDrawRevive(6);
    loader().reloadAchieveData();
    AchieveInfo& revive = loader().getAchieveItemInfoByType(UserAchieveInfo::AchieveRevive);
    EXPECT_TRUE(revive.getCompleted());
    EXPECT_EQ(revive.getReqAmount(), 12);
    EXPECT_EQ(revive.getAwards()[0].getAwardAmount(), 15);

    ASSERT_TRUE(loader().drawAchieve(UserAchieveInfo::AchieveRevive));
    EXPECT_EQ(ResMgr::shared().getGemTotalNum(), 15);
    EXPECT_EQ(user().getAchieveDrawRevive(), 12);
    // Looked up again so that the checks read the entry as it stands after the claim.
    const AchieveInfo& after = loader().getAchieveItemInfoByType(UserAchieveInfo::AchieveRevive);
    EXPECT_FALSE(after.getCompleted());
    EXPECT_EQ(after.getReqAmount(), 16);
    EXPECT_EQ(after.getHandlingDsp(), "15/16");
    // The claim and its gems were stored together.
    EXPECT_EQ(DBMgr::shared().getRecordCount(
                  "SELECT configValue FROM UserSettingsInfo WHERE configKey='configAchieveDrawRevive';"),
              12);
    EXPECT_EQ(DBMgr::shared().getRecordCount(
                  "SELECT configValue FROM UserSettingsInfo WHERE configKey='configGemTotalNum';"),
              15);
    EXPECT_FALSE(loader().drawAchieve(UserAchieveInfo::AchieveRevive)); // nothing to claim now
    EXPECT_EQ(ResMgr::shared().getGemTotalNum(), 15);
}

TEST_F(AchievementsTest, AJumpAllowsOneClaimPerLevel) {
    // Progress of 60 passes three levels at once. Each call pays only the lowest unclaimed one, so
    // the loop runs until nothing is left.
    user().setAchieveProp(60);
    loader().reloadAchieveData();
    int claims = 0;
    while (loader().drawAchieve(UserAchieveInfo::AchieveProp)) ++claims;
    EXPECT_EQ(claims, 3); // 1, 10 and 50
    PropItemsMessage items;
    DBMgr::shared().queryPropItems(items);
    // These are totals over the three claims: five props in all, so a single level can pay more
    // than one.
    EXPECT_EQ(items.getItems()[9].getItemCount(), 3);
    EXPECT_EQ(items.getItems()[11].getItemCount(), 2);

    user().setAchieveGame(25);
    loader().reloadAchieveData();
    // Pinning the HP at 5 makes the expected 8 exactly the three points the claims add.
    ResMgr::shared().getHpInfo().setHpNum(5);
    while (loader().drawAchieve(UserAchieveInfo::AchieveGame)) {
    }
    EXPECT_EQ(ResMgr::shared().getHpInfo().getHpNum(), 8);
}

TEST_F(AchievementsTest, AFinishedLadderStaysListedAndNeverCompletes) {
    user().setAchieveRevive(10000);
    // 480 is the last level. With no next one the entry keeps showing it, and it stays incomplete
    // although 10000 is far past 480, which keeps drawAchieve from paying it again.
    user().setAchieveDrawRevive(480);
    loader().reloadAchieveData();
    const AchieveInfo& revive = loader().getAchieveItemInfoByType(UserAchieveInfo::AchieveRevive);
    EXPECT_FALSE(revive.getCompleted());
    EXPECT_EQ(revive.getAchieveDsp(), "<userAchieveRevive1>480<userAchieveRevive2>");
    EXPECT_EQ(revive.getHandlingDsp(), "10000/480");
    EXPECT_FALSE(loader().drawAchieve(UserAchieveInfo::AchieveRevive));
}

TEST_F(AchievementsTest, LaddersAndUnknownKinds) {
    EXPECT_EQ(loader().getRequireInfos(UserAchieveInfo::AchieveRevive).size(), 14u);
    EXPECT_EQ(loader().getRequireInfos(UserAchieveInfo::AchieveProp).size(), 7u);
    EXPECT_EQ(loader().getRequireInfos(UserAchieveInfo::AchieveStar).back().getAwards()[0].getAwardAmount(), 25000);
    EXPECT_EQ(loader().getRequireInfos(UserAchieveInfo::AchieveGame).back().getReqAmount(), 3000);
    // A kind can exist as a counter without having a ladder; it gives an empty list, and the claim
    // at the end is refused.
    EXPECT_TRUE(loader().getRequireInfos(UserAchieveInfo::AchieveGateFailed).empty());

    eng::LogCapture log;
    // The lookup returns a reference, so an unknown kind logs an error and yields the first entry,
    // kind 3. Callers cannot tell the miss from the result alone.
    EXPECT_EQ(loader().getAchieveItemInfoByType(7).getItemType(), 3);
    EXPECT_TRUE(log.contains("AchieveDataLoader get info error!!"));
    EXPECT_EQ(user().getAchieveByType(2), 0);
    EXPECT_TRUE(log.contains("UserAchieveInfo get achieve data error!!"));
    AchieveInfo odd;
    // Kind 9 belongs to no ladder, so the update has no counter to compare and only logs.
    odd.setItemType(9);
    loader().updateProgressStatus(odd);
    EXPECT_TRUE(log.contains("AchieveDataLoader updateProgressStatus unknown item type!"));
    EXPECT_FALSE(loader().drawAchieve(UserAchieveInfo::AchieveGateFailed));
}

} // namespace
