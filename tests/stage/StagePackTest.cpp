/*
 * Checks the campaign documents in the source tree rather than hand-written ones: that they load
 * without a log line, that awards and decorations refer to things the game has, and that the
 * authoring tool still writes the same bytes. The loading tests point the search path at the
 * source assets and go through loadStageRes, while the last test runs the tool as a separate
 * process.
 */
#include "StageDocs.h"

#include "device/ResolutionUtils.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "props/PropItemTypes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

/// The frames of one atlas of the baker's manifest.
std::set<std::string> manifestFrames(const std::string& atlas) {
    std::ifstream in(std::string(PAIRLINK_SOURCE_DIR) + "/tools/baker/manifest.txt");
    std::set<std::string> frames;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        // An atlas line opens a section that lasts until the next atlas line, so a frame belongs
        // to the atlas named last before it.
        if (kind == "atlas") inside = name == atlas;
        else if (kind == "frame" && inside) frames.insert(name);
    }
    return frames;
}

class StagePackTest : public StageMgrFixture {
protected:
    void SetUp() override {
        StageMgrFixture::SetUp();
        // Kept for TearDown, because the search paths are shared with the other tests of the
        // process.
        m_saved = eng::FileUtils::shared().searchPaths();
        eng::FileUtils::shared().setSearchPaths({std::string(PAIRLINK_SOURCE_DIR) + "/assets/"});
    }
    void TearDown() override {
        eng::FileUtils::shared().setSearchPaths(m_saved);
        StageMgrFixture::TearDown();
    }
    std::vector<std::string> m_saved;
};

TEST_F(StagePackTest, TheShippedCampaignLoadsWithoutAFault) {
    eng::LogCapture log;
    stages().loadStageRes();
    // The streamed part is evaluated on failure alone, so front() is not reached while the list is
    // empty.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    ASSERT_EQ(stages().getStagesCount(), 80);
    EXPECT_TRUE(stages().getStageTest().getFaults().empty());
    // Ten buttons a page along the trail, page k/10 lifted by 720 design units.
    const float s = ResolutionUtils::getBestScale();
    // Stage 13 is entry 3 of page 1. The lift sits in the offset, so its y equals that of stage 3.
    EXPECT_FLOAT_EQ(stages().getStageBtnInfo(13).getOffsetY(), 720 * s);
    EXPECT_FLOAT_EQ(stages().getStageBtnInfo(13).getY(), stages().getStageBtnInfo(3).getY());
    for (const StageInfo& info : stages().getStagesInfo()) ASSERT_EQ(info.getHards().size(), 4u);
}

TEST_F(StagePackTest, BossesAloneGiveFirstPassAwardsAndTheirPropsAreStageProps) {
    stages().loadStageRes();
    ASSERT_EQ(stages().getStagesCount(), 80);
    std::set<int> props;
    for (int k = 0; k < stages().getStagesCount(); ++k) {
        const bool boss = (k + 1) % 5 == 0;
        for (const StageHardInfo& hard : stages().getStageInfo(k).getHards()) {
            EXPECT_EQ(hard.getAwards().empty(), !boss) << "stage " << k + 1;
            for (const StageAwardInfo& award : hard.getAwards()) {
                // Other awards carry no stage prop and would fail the range check below.
                if (award.getAwardType() != StageAwardInfo::Prop) continue;
                // The stage board and its result page know only the four stage props.
                EXPECT_GE(award.getPropType(), GateTip) << "stage " << k + 1;
                EXPECT_LT(award.getPropType(), GatePropsEnd) << "stage " << k + 1;
                props.insert(award.getPropType());
            }
        }
    }
    // Comparing whole sets also demands that each of the four props is given somewhere in the
    // campaign.
    EXPECT_EQ(props, (std::set<int>{GateTip, GateRelayout, GateBomb, GateTimeFreeze}));
}

TEST_F(StagePackTest, MapDecorationsUseFramesOfTheMapAtlas) {
    stages().loadStageRes();
    const std::set<std::string> frames = manifestFrames("gatePage");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(stages().getMapInfos().empty());
    for (const StageMapInfo& item : stages().getMapInfos()) {
        EXPECT_TRUE(frames.count(item.getName())) << item.getName();
        EXPECT_EQ(item.getMoveActions().size(), 3u);
    }
}

} // namespace

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(StageAuthoring, TheToolRegeneratesTheShippedDocumentsByteForByte) {
    const std::string dir = ::testing::TempDir() + "stagegen-check";
    std::filesystem::create_directories(dir);
    const std::string command = std::string(PAIRLINK_BINARY_DIR) + "/tools/stagegen/stagegen --out " + dir;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : {"databin0", "databin1", "databin2"}) {
        const std::string shipped = readFile(std::string(PAIRLINK_SOURCE_DIR) + "/assets/stages/" + name);
        // readFile answers an empty string for a file it cannot open, so without this check two
        // missing files would compare equal.
        ASSERT_FALSE(shipped.empty()) << name;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both documents in full.
        EXPECT_TRUE(readFile(dir + "/" + name) == shipped) << name << " differs from what tools/stagegen writes";
    }
    std::filesystem::remove_all(dir);
}

} // namespace
