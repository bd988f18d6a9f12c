// The campaign played in the built game, headless, on a data folder of the
// test's own and by a script of taps (the hint's pair for the board): stage 1
// from the map through the prop screen to a won result, kept across a restart;
// a stage lost on its clock with the revive taken; a thunder stage won by its
// targets. Where the script taps is read from the same screens in the test.

#include "app/GateLayer.h"
#include "app/ReviveDialog.h"
#include "app/StageButton.h"
#include "data/UserSettings.h"
#include "props/GatePropLayer.h"
#include "props/PropItemTypes.h"
#include "screen/GateBoardFixture.h"
#include "stage/StageMgr.h"
#include "support/BuiltGame.h"
#include "ui/BaseButton.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string at(double t, const eng::Vec2& p)
{
    std::ostringstream line;
    line << "at " << t << " tap " << p.x << " " << p.y << "\n";
    return line.str();
}

} // namespace

class GateCampaignRunTest : public GateBoardFixture {
protected:
    /// The smallest screen class: the built game draws every frame in software.
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 640;

    void SetUp() override
    {
        if (!builtgame::isBuilt())
            GTEST_SKIP() << "not built";
        GateBoardFixture::SetUp();
    }

    /// Runs the built game on this test's data folder; the engine log must name no missing asset.
    void play(const std::string& name, const std::string& script, std::vector<std::string> args, const char* frames)
    {
        const std::string scriptFile = dataDir + "/" + name + ".txt";
        std::ofstream(scriptFile) << script;
        const std::string err = dataDir + "/" + name + ".err";
        // What is checked is the log and the stored data, not the pictures: one frame in ten is drawn.
        args.insert(args.end(), {"--headless", "--size", "960x640", "--start-time", "1767225600", "--frames", frames,
                                    "--draw-every", "10", "--script", scriptFile, "--data", dataDir});
        ASSERT_EQ(builtgame::run(args, err), 0) << builtgame::readText(err);
        m_log = builtgame::readText(err);
        builtgame::expectNoMissingAsset(m_log, name);
    }
    /// The game again on the same data, on the stage map.
    void restartOnMap()
    {
        startGame(kWidth, kHeight, {GatePage, -1, -1, true, false});
        seconds(1.0f);
    }
    static eng::Vec2 centre(eng::Node* node) { return BaseNode::absCenterWorldPos(*node); }
    static eng::Vec2 stageButton(int k) { return centre(SceneMgr::shared().getGatePage()->getStageBtns().at(k)); }
    /// Where Start stands once the prop screen has slid in.
    eng::Vec2 startButton(int stage)
    {
        startGame(kWidth, kHeight, {GatePropPage, stage, 0, true, false});
        seconds(1.0f);
        const eng::Vec2 p = centre(SceneMgr::shared().getGatePropPage()->getStartBtn());
        stopGame();
        return p;
    }
    std::string m_log;
};

TEST_F(GateCampaignRunTest, StageOneIsWonFromTheMapItsStarsAndAwardsAreKeptAndStageTwoOpens)
{
    startGame(kWidth, kHeight, {GatePage, -1, -1, true, false});
    seconds(1.0f);
    const eng::Vec2 first = stageButton(0);
    stopGame();
    const eng::Vec2 start = startButton(0);
    std::filesystem::remove(dataDir + "/gamedatabin");

    // A new player: every first-time guide on the way is shown and answered.
    std::string script;
    script += at(3.0, eng::Vec2(kWidth / 2.0f, kHeight / 2.0f));  // the map's welcome
    script += at(5.5, first);                // its pointer at stage 1
    script += at(9.0, start);                // the prop screen's pointer at Start
    script += at(19.0, eng::Vec2(kWidth / 2.0f, kHeight / 2.0f)); // the board's welcome
    for (double t = 21.0; t < 45; t += 0.5)
        script += "at " + std::to_string(t) + " tap-hint\n";
    play("stage1", script, {"--open", "gate"}, "2700");

    restartOnMap();
    StageMgr& stages = StageMgr::shared();
    ASSERT_GE(stages.getStageRecordMax(), 2) << "the next stage is open";
    const int stars = stages.getStageRecord(0).getStars();
    EXPECT_GE(stars, 1);
    EXPECT_EQ(stages.getStageRecord(1).getStars(), 0);
    EXPECT_EQ(SceneMgr::shared().getGatePage()->getStageBtns().at(0)->getStatus(), StageButton::Passed);
    EXPECT_EQ(SceneMgr::shared().getGatePage()->getStageBtns().at(1)->getStatus(), StageButton::Current);
    EXPECT_GE(ResMgr::shared().getMaxReachStage(), 1);
    // The star awards of the bands reached, paid once.
    const StageHardInfo& hard = stages.getStageInfo(0).getHardInfo(0);
    int coins = 0;
    int lives = 0;
    const std::pair<int, int> bands[] = {{hard.getAwardType1(), hard.getAwardAmount1()},
        {hard.getAwardType2(), hard.getAwardAmount2()}, {hard.getAwardType3(), hard.getAwardAmount3()}};
    for (int band = 1; band <= stars; ++band) {
        const auto& [type, amount] = bands[band - 1];
        coins += type == StageAwardInfo::Coin ? amount : 0;
        lives += type == StageAwardInfo::Hp ? amount : 0;
    }
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), coins);
    EXPECT_EQ(ResMgr::shared().getHpInfo().getHpNum(), 5 - 1 + lives) << "one life for the start";
    EXPECT_TRUE(ResMgr::shared().getGuideGateWel());
}

TEST_F(GateCampaignRunTest, AStageLostOnItsClockWithTheReviveTakenCostsOneLifeAndOneReviveOnly)
{
    startGame(kWidth, kHeight, {GatePage, -1, -1, true, false});
    seconds(1.0f);
    const eng::Vec2 first = stageButton(0);
    stopGame();
    const eng::Vec2 start = startButton(0);
    openStage(0, true, kWidth, kHeight);
    board()->showRevive();
    seconds(1.0f);
    const eng::Vec2 revive = centre(board()->getReviveDialog()->getReviveBtn());
    const eng::Vec2 giveUp = centre(board()->getReviveDialog()->getBottomBackBtn());
    stopGame();
    std::filesystem::remove(dataDir + "/gamedatabin");

    // The clock of stage 1 is 23 s; the battle is played from about 12 s on, and nothing is tapped.
    std::string script;
    script += at(2.0, first);
    script += at(4.5, start);
    script += at(38.0, revive);   // the first offer: revive
    script += at(62.0, revive);   // the second: no revive left, nothing happens
    script += at(63.0, giveUp);
    play("lost", script, {"--open", "gate", "--guides-seen"}, "3900");

    restartOnMap();
    EXPECT_EQ(ResMgr::shared().getHpInfo().getHpNum(), 4) << "one life, for the start only";
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 0) << "no coins";
    EXPECT_EQ(UserSettings::shared().getInt("configReviveCount", 1), 0) << "the one stored revive";
    EXPECT_EQ(storedProps(GateTip), 1) << "the revive's tip";
    EXPECT_EQ(StageMgr::shared().getStageRecord(0).getStars(), 0) << "lost";
    EXPECT_EQ(ResMgr::shared().getUserAchieveInfo().getAchieveRevive(), 1);
}

TEST_F(GateCampaignRunTest, AThunderStageIsWonByCollectingItsTargets)
{
    // A player who has reached stage 8 (from 0: 7), a thunder stage.
    startGame(kWidth, kHeight, {GatePage, -1, -1, true, false});
    seconds(0.5f);
    for (int k = 0; k <= 7; ++k) {
        StageRecord record;
        record.setStageNum(k);
        record.setStars(k < 7 ? 3 : 0);
        StageMgr::shared().updateGateRecord(record);
    }
    ResMgr::shared().setMaxReachStage(7);
    ResMgr::shared().flushUserInfo();
    ASSERT_TRUE(StageMgr::shared().getStageInfo(7).isThunderGate());
    stopGame();

    std::string script;
    for (double t = 8.0; t < 40; t += 0.4)
        script += "at " + std::to_string(t) + " tap-hint\n";
    play("thunder", script, {"--open", "gate-thunder-battle", "--stage", "8", "--guides-seen"}, "2700");

    restartOnMap();
    EXPECT_GE(StageMgr::shared().getStageRecord(7).getStars(), 1) << m_log;
    EXPECT_GE(StageMgr::shared().getStageRecordMax(), 9);
}
