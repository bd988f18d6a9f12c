/*
 * Feeds small hand-written JSON documents to the stage manager and checks which values it keeps,
 * how it scales places to the screen and what it logs when a document is wrong. Buttons go in
 * before stages, because the number of stages is derived from the buttons and a stage document of
 * another size is refused. Where a log capture is opened decides which messages a test sees:
 * before a load to check the load, after it to check lookups. The manager and the device class are
 * shared by the whole process, so the fixture resets both around a test.
 */
#include "StageDocs.h"

#include "device/ResolutionUtils.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "props/PropItemTypes.h"

namespace {

// There is no offsetY here, so the vertical offset a test reads back comes wholly from the lift of
// the button's page.
const std::string kButton = R"({"posX": 100, "posY": 200, "offsetX": 12})";
// Seven rows of twelve cells, with one adjacent pair of 1s in the middle row. Loading keeps the
// matrix as text: another test gives "x" for it and reads "x" back.
const std::string kRound = R"({"mapMatrix": "000000000000,000000000000,000000000000,000001100000,000000000000,000000000000,000000000000", "blockTypes": 3})";

// Runs under the 16:9 class, where the scale is 1 and the width 1280, so design places come back
// unchanged unless a test picks another device.
class StageDataTest : public StageMgrFixture {
protected:
    void SetUp() override {
        StageMgrFixture::SetUp();
        ResolutionUtils::updateDevice(ResolutionUtils::Screen16x9);
    }
    void TearDown() override {
        // The device class is not part of the manager, so without this reset a test that chose 4:3
        // would pass its scale on to later tests.
        ResolutionUtils::reset();
        StageMgrFixture::TearDown();
    }
    /// Loads `n` buttons and one stage document built from `stage` for every stage.
    void loadOneKind(int buttons, const std::string& stage) {
        ASSERT_TRUE(stages().loadBtns(parseDoc(indexed(buttons, kButton))));
        // One button stands for eight stages, so a call with 1 button needs a document with the
        // keys 0 to 7.
        ASSERT_TRUE(stages().loadStages(parseDoc(indexed(buttons * 8, stage))));
    }
};

TEST_F(StageDataTest, EveryPageRepeatsTheButtonLayout) {
    ResolutionUtils::updateDevice(ResolutionUtils::Screen4x3); // s = 768 / 720, W = 1024
    ASSERT_TRUE(stages().loadBtns(parseDoc(indexed(6, kButton))));
    ASSERT_EQ(stages().getStagesCount(), 48);
    const double s = 768.0 / 720.0;
    // Stage 13 is entry 1 of page 2.
    const StageBtnInfo& b = stages().getStageBtnInfo(13);
    // With s = 1.0667 the design width becomes 1365.33, which is 341.33 wider than the screen.
    // Half of that is cut off on the left, so x = 106.67 - 170.67 = -64.
    EXPECT_FLOAT_EQ(b.getX(), static_cast<float>(100 * s - (1280 * s - 1024) / 2));
    EXPECT_FLOAT_EQ(b.getY(), static_cast<float>(200 * s));
    // The horizontal offset is taken as written, without the scale. The vertical one is two pages
    // of 720 design units, 1440 * s = 1536.
    EXPECT_FLOAT_EQ(b.getOffsetX(), 12);
    EXPECT_FLOAT_EQ(b.getOffsetY(), static_cast<float>(1440 * s));

    eng::LogCapture log;
    // A second load is refused once stages exist, and the message ends with their count, 6 * 8 =
    // 48.
    EXPECT_FALSE(stages().loadBtns(parseDoc(indexed(6, kButton))));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Please load buttons settings first!!48"});
}

TEST_F(StageDataTest, DesignPlacesScaleAroundTheMiddle) {
    // 100 * 0.5625 = 56.25, and the design width 1280 * 0.5625 = 720 leaves 80 of the 800 free.
    // Half of it goes to the left, so x = 56.25 + 40 = 96.25. The vertical place gets no such
    // shift.
    EXPECT_FLOAT_EQ(StageMgr::scaleX(100, 0.5625, 800), 96.25f);
    EXPECT_FLOAT_EQ(StageMgr::scaleY(100, 0.5625), 56.25f);
}

TEST_F(StageDataTest, AStageCountOtherThanTheButtonsLoadsNoStage) {
    ASSERT_TRUE(stages().loadBtns(parseDoc(indexed(1, kButton))));
    eng::LogCapture log;
    // One button calls for 8 stages and this document holds 7. It is refused as a whole, so its
    // well-formed entries leave no round behind.
    EXPECT_FALSE(stages().loadStages(parseDoc(indexed(7, R"({"rounds": {"0": )" + kRound + "}}"))));
    EXPECT_TRUE(log.contains("Buttons empty or not equals stages count!!8:7"));
    for (const StageInfo& info : stages().getStagesInfo()) EXPECT_EQ(info.getRounds(), 0);
    // What a broken document leaves must still answer without crashing.
    const StageInfo& first = stages().getStageInfo(0);
    EXPECT_EQ(first.getBlockTypesByRound(0), 0);
    // With no difficulty loaded, the lookup logs the index and still answers an entry, marked
    // Normal.
    EXPECT_EQ(first.getHardInfo(StageHardInfo::Crazy).getHard(), StageHardInfo::Normal);
    EXPECT_TRUE(log.contains("StageInfo getHardInfo error! hardIndex = 3"));
}

TEST_F(StageDataTest, EveryKeyIsReadAndAMissingOneIsZero) {
    loadOneKind(1, R"({
        "rounds": {"0": )" + kRound + R"(, "1": {"mapMatrix": "x", "blockTypes": 7}},
        // comments are allowed
        "hard": {
          "0": {"totalTime": 90, "star3": 70.5, "star2": 40, "awardType3": 3, "awardAmount3": 2,
                "awardType2": 0, "awardAmount2": 250, "awardType1": 1, "awardAmount1": 1,
                "passAward": {"0": {"awardType": 2, "awardAmount": 1, "propType": 2},
                              "1": {"awardType": 0, "awardAmount": 300}}},
          "1": {}
        }})");
    const StageInfo& info = stages().getStageInfo(5);
    EXPECT_EQ(info.getRounds(), 2);
    EXPECT_EQ(info.getMapMatrixs()[1], "x");
    EXPECT_EQ(info.getBlockTypes(), (std::vector<int>{3, 7}));
    EXPECT_FALSE(info.isThunderGate());
    const StageHardInfo& normal = info.getHardInfo(StageHardInfo::Normal);
    EXPECT_EQ(normal.getTotalTime(), 90);
    EXPECT_FLOAT_EQ(normal.getStar3(), 70.5f);
    EXPECT_FLOAT_EQ(normal.getStar2(), 40);
    EXPECT_FLOAT_EQ(normal.getStar1(), 0);
    EXPECT_EQ(normal.getAwardType3(), 3);
    EXPECT_EQ(normal.getAwardAmount3(), 2);
    EXPECT_EQ(normal.getAwardAmount2(), 250);
    EXPECT_EQ(normal.getAwardType1(), 1);
    ASSERT_EQ(normal.getAwards().size(), 2u);
    EXPECT_EQ(normal.getAwards()[0].getPropType(), GateBomb);
    // An award that names no prop reads as -1, not 0, because 0 is a real prop, GateTip.
    EXPECT_EQ(normal.getAwards()[1].getPropType(), -1);
    const StageHardInfo& medium = info.getHardInfo(StageHardInfo::Medium);
    EXPECT_EQ(medium.getHard(), StageHardInfo::Medium);
    // Read from the file, a missing key is 0, not the made-in-code default.
    EXPECT_FLOAT_EQ(medium.getStar3(), 0);
    EXPECT_EQ(medium.getAwardAmount3(), 0);

    // Opened after the load, so the exact comparison below sees just the two failed lookups, in
    // the order they were made.
    eng::LogCapture log;
    EXPECT_EQ(info.getHardInfo(StageHardInfo::Crazy).getHard(), StageHardInfo::Normal);
    // Rounds 0 and 1 exist, so round 2 is past the end and gets the last round's 7. A stage
    // without rounds answers 0 instead.
    EXPECT_EQ(info.getBlockTypesByRound(2), 7);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"StageInfo getHardInfo error! hardIndex = 3",
                                                     "StageInfo get types error! round=2"}));
}

TEST_F(StageDataTest, AwardPropsOutsideTheFourStageProps) {
    eng::LogCapture log;
    // A bad prop costs the award its prop but not its place in the list: 7 is logged and becomes
    // -1, null becomes -1, and 0 must survive as GateTip.
    loadOneKind(1, R"({"rounds": {"0": )" + kRound + R"(}, "hard": {"0": {"passAward": {
        "0": {"awardType": 2, "awardAmount": 1, "propType": 7},
        "1": {"awardType": 2, "awardAmount": 1, "propType": null},
        "2": {"awardType": 2, "awardAmount": 1, "propType": 0}}}}})");
    const std::vector<StageAwardInfo>& awards = stages().getStageInfo(0).getHards()[0].getAwards();
    ASSERT_EQ(awards.size(), 3u);
    EXPECT_EQ(awards[0].getPropType(), -1);
    EXPECT_EQ(awards[1].getPropType(), -1);
    EXPECT_EQ(awards[2].getPropType(), GateTip);
    EXPECT_TRUE(log.contains("StageMgr::loadStageInfo get error prop!7"));
}

TEST_F(StageDataTest, ThunderTargetsAndTheirRates) {
    eng::LogCapture log;
    // The rates cover three cases: written as 3, left out, and an explicit 0. The last two both
    // read as 1.
    loadOneKind(1, R"({"rounds": {"0": )" + kRound + R"(}, "thunderMode": {
        "0": {"elimBlockType": 4, "elimBlockCount": 10, "rate": 3},
        "1": {"elimBlockType": 5, "elimBlockCount": 6},
        "2": {"elimBlockType": 99, "elimBlockCount": 4, "rate": 0}}, "hard": {"0": {}}})");
    const StageInfo& info = stages().getStageInfo(2);
    ASSERT_TRUE(info.isThunderGate());
    const std::vector<StageThunderInfo>& targets = info.getThunderInfos();
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].getRate(), 3);
    // A picture of weight 0 would never be dealt and its target never met.
    EXPECT_EQ(targets[1].getRate(), 1);
    EXPECT_EQ(targets[2].getRate(), 1);
    EXPECT_EQ(targets[2].getElimBlockType(), StageThunderInfo::kIceType);
    EXPECT_TRUE(log.contains("StageMgr::loadStageInfo rate error! stage=0 rate=0, read as 1"));
    // Target 1 leaves its rate out, which is allowed, so the default must not be reported as an
    // error.
    EXPECT_FALSE(log.contains("rate=1"));
}

TEST_F(StageDataTest, ValuesOfTheWrongShapeAreReportedNotThrown) {
    eng::LogCapture log;
    // 1e12 is a number but does not fit a 32-bit int, whose largest value is 2147483647, so it
    // gets a different message from text or an object found where a number belongs.
    loadOneKind(1, R"({"rounds": [1, 2], "thunderMode": {"0": {"elimBlockType": "seven", "rate": 1e12}},
                       "hard": {"0": {"totalTime": {"a": 1}, "star3": true, "passAward": "none"}}})");
    const StageInfo& info = stages().getStageInfo(0);
    EXPECT_EQ(info.getRounds(), 0);
    EXPECT_EQ(info.getThunderInfos()[0].getElimBlockType(), 0);
    EXPECT_EQ(info.getHards()[0].getTotalTime(), 0);
    EXPECT_TRUE(info.getHards()[0].getAwards().empty());
    EXPECT_TRUE(log.contains("\"rounds\" is not an index-keyed object"));
    EXPECT_TRUE(log.contains("\"elimBlockType\" is not a number"));
    EXPECT_TRUE(log.contains("\"rate\" is out of range"));
    EXPECT_TRUE(log.contains("\"totalTime\" is not a number"));
}

TEST_F(StageDataTest, MapItemsScaleTheirPlacesAndNeedThreeMoves) {
    const std::string moves = R"({"0": {"time": 2, "posX": 5, "posY": 6}, "1": {"time": 2.5}, "2": {"time": 1}})";
    eng::LogCapture log;
    // The load succeeds although two of the three items are dropped. Item 1 has two moves lasting
    // 1 + 1 = 2, and item 2 has three moves lasting 0 in total. Item 0 has three moves and a total
    // of 5.5, so it stays.
    ASSERT_TRUE(stages().loadMapInfos(parseDoc(R"({
        "0": {"name": "gateDecoStar.png", "pos0X": 100, "pos0Y": 50, "pos1X": 10, "pos2Y": 20,
              "offsetX": 7, "offsetY": 720, "moveAction": )" + moves + R"(},
        "1": {"name": "two.png", "moveAction": {"0": {"time": 1}, "1": {"time": 1}}},
        "2": {"name": "still.png", "moveAction": {"0": {}, "1": {}, "2": {}}}})")));
    ASSERT_EQ(stages().getMapInfos().size(), 1u);
    const StageMapInfo& item = stages().getMapInfos()[0];
    EXPECT_EQ(item.getName(), "gateDecoStar.png");
    EXPECT_FLOAT_EQ(item.getPos0X(), 100); // 16:9 class: s = 1, W = 1280
    EXPECT_FLOAT_EQ(item.getPos0Y(), 50);
    EXPECT_FLOAT_EQ(item.getOffsetX(), 7);
    EXPECT_FLOAT_EQ(item.getOffsetY(), 720);
    ASSERT_EQ(item.getMoveActions().size(), 3u);
    EXPECT_FLOAT_EQ(item.getMoveActions()[0].getPosY(), 6);
    EXPECT_FLOAT_EQ(item.getMoveActions()[1].getTime(), 2.5f);
    EXPECT_TRUE(log.contains("StageMgr::loadMapInfos item error! index=1 moves=2 time=2, item left out"));
    EXPECT_TRUE(log.contains("StageMgr::loadMapInfos item error! index=2 moves=3 time=0, item left out"));
}

TEST_F(StageDataTest, EveryFifthStageIsABoss) {
    // Stage numbers count from 0, so the fifth stage is k = 4. 79 + 1 = 80 divides by 5, while 13
    // + 1 = 14 does not.
    for (int k : {4, 9, 14, 79}) EXPECT_TRUE(StageMgr::isBossStage(k)) << k;
    for (int k : {0, 3, 5, 13}) EXPECT_FALSE(StageMgr::isBossStage(k)) << k;
    stages().setPlayingStageNum(9);
    EXPECT_TRUE(stages().isPlayingBoss());
}

TEST_F(StageDataTest, MissingDocumentsLeaveWhatCouldBeLoaded) {
    const std::vector<std::string> saved = eng::FileUtils::shared().searchPaths();
    // The search paths are process-wide, so they are swapped for the load alone and put back
    // before the checks.
    eng::FileUtils::shared().setSearchPaths({"/nonexistent/"});
    eng::LogCapture log;
    stages().loadStageRes();
    eng::FileUtils::shared().setSearchPaths(saved);
    // This tells that loading has run, not that it found anything: it is true here with no stage
    // at all.
    EXPECT_TRUE(stages().loaded());
    EXPECT_EQ(stages().getStagesCount(), 0);
    EXPECT_TRUE(stages().getMapInfos().empty());
    EXPECT_TRUE(log.contains("Failed to parse stage buttons"));
    EXPECT_TRUE(log.contains("Failed to parse stages"));
    // Lookups on the empty campaign answer neutral values.
    EXPECT_EQ(stages().getPlayingStageInfo().getRounds(), 0);
    EXPECT_EQ(stages().getPlayingHardInfo().getTotalTime(), 0);
}

} // namespace
