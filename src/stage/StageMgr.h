#pragma once

#include "stage/StageInfo.h"
#include "stage/StageMapInfo.h"
#include "stage/StageRecord.h"
#include "stage/StageTest.h"

#include <json/value.h>

#include <string>
#include <vector>

/// The stage campaign's data: the stages read once from "stages/databin0"
/// (buttons), "stages/databin1" (rounds, targets, difficulties) and
/// "stages/databin2" (map decorations), the stage being played, and the
/// player's records of the chosen difficulty. Every fault in the documents is
/// one log line; what could be read stays usable.
class StageMgr final {
public:
    /// The map has this many pages; the button document lays out one page.
    static constexpr int kMapPages = 8;
    /// Design height of one map page.
    static constexpr double kPageHeight = 720;
    /// Design width the map positions are made for.
    static constexpr double kDesignWidth = 1280;

    static StageMgr& shared();
    static void destroy();
    StageMgr(const StageMgr&) = delete;
    StageMgr& operator=(const StageMgr&) = delete;

    /// Once: buttons, stages, records, map items, then the loaded flag. The
    /// stage layouts are checked on the way (log lines only).
    void loadStageRes();
    bool loaded() const { return m_loaded; }
    /// Empties the three lists; playing stage 0; not loaded.
    void clear();

    bool loadBtns();
    bool loadStages();
    bool loadStageRecord();
    bool loadMapInfos();
    // The same steps on documents already parsed (the stage checker and tests).
    bool loadBtns(const Json::Value& doc);
    bool loadStages(const Json::Value& doc);
    bool loadMapInfos(const Json::Value& doc);

    int getStagesCount() const { return static_cast<int>(m_stages.size()); }
    /// Stage k; out of range one log line and an empty stage.
    const StageInfo& getStageInfo(int k) const;
    const std::vector<std::string>& getMapMatrixs(int k) const { return getStageInfo(k).getMapMatrixs(); }
    const StageBtnInfo& getStageBtnInfo(int k) const { return getStageInfo(k).getStageBtnInfo(); }
    const std::vector<StageMapInfo>& getMapInfos() const { return m_mapInfos; }
    const std::vector<StageInfo>& getStagesInfo() const { return m_stages; }
    /// Replaces the stage list with stages made in code (tests, the simulator).
    void setStagesInfo(const std::vector<StageInfo>& stages) { m_stages = stages; }

    void setPlayingStageNum(int k) { m_playingStageNum = k; }
    int getPlayingStageNum() const { return m_playingStageNum; }
    const StageInfo& getPlayingStageInfo() const { return getStageInfo(m_playingStageNum); }
    /// The playing stage's difficulty of the type the player chose.
    const StageHardInfo& getPlayingHardInfo() const;
    bool isPlayingBoss() const { return isBossStage(m_playingStageNum); }
    /// Every fifth stage (counting from 1) is a boss.
    static bool isBossStage(int k) { return (k + 1) % 5 == 0; }

    // Progress of the chosen difficulty: record i is stage i, for the open stages.
    const std::vector<StageRecord>& getStagesRecord() const { return m_records; }
    int getStageRecordMax() const { return static_cast<int>(m_records.size()); }
    /// Record k; out of range one log line and a record of 0 stars.
    const StageRecord& getStageRecord(int k) const;
    const StageRecord& getPlayingStageRecord() const { return getStageRecord(m_playingStageNum); }
    /// The newest open stage; callers ask only when one is open.
    const StageInfo& getLatestStageInfo() const { return getStageInfo(getStageRecordMax() - 1); }
    bool isFirstUnlock() const { return m_playingStageNum == 0 && m_records.empty(); }
    bool isLatestStage() const;
    bool isTerminalStage() const { return m_playingStageNum >= getStagesCount() - 1; }
    void unlockStage(int k);
    /// Takes the record into the list and the database: an open stage is
    /// updated, the next one appended; one that would leave a gap is refused
    /// with a log line. A failed write is logged by the database; the list
    /// keeps the change.
    void updateGateRecord(StageRecord record);
    /// Stores the difficulty, saves the player data and loads everything again.
    void switchStageHard(int type);

    StageTest& getStageTest() { return m_stageTest; }

    /// A design x on the screen: x s - (1280 s - W) / 2, in double precision.
    static float scaleX(double x, double s, double bestWidth);
    static float scaleY(double y, double s) { return static_cast<float>(y * s); }

private:
    StageMgr() = default;
    ~StageMgr() = default;

    void loadStageInfo(int k, const Json::Value& stage);

    std::vector<StageInfo> m_stages;
    std::vector<StageRecord> m_records;
    std::vector<StageMapInfo> m_mapInfos;
    int m_playingStageNum = 0;
    bool m_loaded = false;
    StageTest m_stageTest;
};
