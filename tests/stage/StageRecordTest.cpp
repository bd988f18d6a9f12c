/*
 * Checks how a player's stage records grow, are stored and are kept apart by difficulty, using the
 * real database and the shipped campaign. Changes go in through the stage manager, and storedStars
 * reads them back from the database, so a value that stayed in memory alone would be noticed.
 */
#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"
#include "stage/StageMgr.h"

namespace {

class StageRecordTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        openDatabase();
        ResMgr::shared().loadUserSettings();
        // Comes after the database is opened, because loading the campaign also reads the stored
        // records back.
        stages().loadStageRes(); // the shipped campaign: 80 stages
        ASSERT_EQ(stages().getStagesCount(), 80);
    }
    static StageMgr& stages() { return StageMgr::shared(); }

    /// The stars of every record of a difficulty, as the database holds them.
    static std::vector<int> storedStars(int hard) {
        std::vector<StageRecord> records;
        EXPECT_TRUE(DBMgr::shared().queryGateRecord(hard, records));
        std::vector<int> stars;
        for (const StageRecord& r : records) stars.push_back(r.getStars());
        return stars;
    }
    static void pass(int stage, int stars) {
        // Works on a copy, so the new stars count only once updateGateRecord has taken them.
        StageRecord record = stages().getStageRecord(stage);
        record.setStars(stars);
        stages().updateGateRecord(record);
    }
};

TEST_F(StageRecordTest, ANewPlayerOpensTheFirstStage) {
    EXPECT_TRUE(stages().isFirstUnlock());
    EXPECT_TRUE(stages().isLatestStage());
    stages().unlockStage(0);
    EXPECT_FALSE(stages().isFirstUnlock());
    ASSERT_EQ(stages().getStageRecordMax(), 1);
    EXPECT_EQ(stages().getStageRecord(0).getStars(), 0);
    // Compares addresses: the latest stage must be the very entry of the list, not an equal copy.
    EXPECT_EQ(&stages().getLatestStageInfo(), &stages().getStageInfo(0));
    EXPECT_EQ(storedStars(0), std::vector<int>{0});
}

TEST_F(StageRecordTest, RecordsGrowOneStageAtATimeAndSurviveAReload) {
    stages().unlockStage(0);
    pass(0, 2);
    // The record count doubles as the number of the next stage to open: one record, for stage 0,
    // makes this stage 1.
    stages().unlockStage(stages().getStageRecordMax());
    stages().unlockStage(2);
    EXPECT_EQ(stages().getStageRecordMax(), 3);

    eng::LogCapture log;
    StageRecord gap;
    // With records for stages 0 to 2 the next new one is 3, so 5 would leave a gap and is refused.
    gap.setStageNum(5);
    stages().updateGateRecord(gap);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"updateGateRecord error! stageNum=5"});
    EXPECT_EQ(stages().getStageRecordMax(), 3);

    stages().setPlayingStageNum(2);
    EXPECT_TRUE(stages().isLatestStage());
    EXPECT_FALSE(stages().isTerminalStage());
    stages().setPlayingStageNum(1);
    EXPECT_FALSE(stages().isLatestStage());
    EXPECT_EQ(stages().getPlayingStageRecord().getStageNum(), 1);
    // Being terminal depends on the campaign's length, 80, and not on the three records.
    stages().setPlayingStageNum(79);
    EXPECT_TRUE(stages().isTerminalStage());

    // Empties the manager, so the records checked below must come from the database.
    stages().clear();
    stages().loadStageRes();
    EXPECT_EQ(storedStars(0), (std::vector<int>{2, 0, 0}));
    ASSERT_EQ(stages().getStageRecordMax(), 3);
    EXPECT_EQ(stages().getStageRecord(0).getStars(), 2);
}

TEST_F(StageRecordTest, EachDifficultyKeepsItsOwnProgress) {
    stages().unlockStage(0);
    pass(0, 3);
    stages().unlockStage(1);
    stages().setPlayingStageNum(1);

    stages().switchStageHard(StageHardInfo::Hard);
    EXPECT_EQ(ResMgr::shared().getPlayingStageHard(), StageHardInfo::Hard);
    EXPECT_EQ(stages().getStagesCount(), 80);
    // Switching to a difficulty without records moves the player from stage 1 back to stage 0.
    EXPECT_EQ(stages().getPlayingStageNum(), 0);
    EXPECT_EQ(stages().getStageRecordMax(), 0);
    stages().unlockStage(0);
    EXPECT_EQ(stages().getStageRecord(0).getStageHard(), StageHardInfo::Hard);
    EXPECT_EQ(storedStars(StageHardInfo::Hard), std::vector<int>{0});

    stages().switchStageHard(StageHardInfo::Normal);
    EXPECT_EQ(stages().getStageRecordMax(), 2);
    EXPECT_EQ(stages().getStageRecord(0).getStars(), 3);
    // The chosen difficulty was saved with the player's data.
    EXPECT_EQ(DBMgr::shared().getRecordCount(
                  "SELECT configValue FROM UserSettingsInfo WHERE configKey='configStageHard';"),
              0);
}

} // namespace
