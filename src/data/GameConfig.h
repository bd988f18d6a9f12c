#pragma once

#include "engine/core/Geometry.h"

#include <string>

/// The game's build-time settings. Every value is fixed at creation; only the
/// channel identifier is replaced once at start-up from the asset "cid/channelid".
class GameConfig final {
public:
    static GameConfig& shared();
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    /// Reads "cid/channelid" byte for byte (no trimming); a missing or empty file
    /// keeps the identifier in force. Answers the identifier now in force.
    const std::string& initChannelId();

    const std::string& getChannelId() const { return m_channelId; }
    const std::string& getVersionCode() const { return m_versionCode; }
    const std::string& getVersionName() const { return m_versionName; }
    bool getLoadingMoreBtn() const { return false; }
    bool getLoadingAboutBtn() const { return false; }
    int getUnlockClassicMode() const { return 0; }
    int getUnlockThunderMode() const { return 0; }
    int getUnlockQuickTip() const { return 0; }
    /// True: the stage tip prop fires a bomb of count 2 instead of showing a hint.
    bool getTipBomb() const { return true; }
    int getUnlockDelayTimeMore() const { return 0; }
    int getUnlockBombMore() const { return 0; }
    int getUnlockCoinsMore() const { return 0; }
    int getUnlock4In1() const { return 0; }
    int getUnlockTotalTimeMore() const { return 0; }
    int getUnlockPropsMore() const { return 0; }
    int getUnlockEasyLink() const { return 0; }
    int getUnlockGateTip() const { return 0; }
    int getUnlockGateRelayout() const { return 0; }
    int getUnlockGateBomb() const { return 0; }
    int getUnlockGateTimeFreeze() const { return 0; }
    int getUnlockSkillScoreCoinMult() const { return 0; }
    int getUnlockSkillBomb() const { return 0; }
    int getUnlockSkillTimeDelay() const { return 0; }
    int getUnlockSkillBigBomb() const { return 0; }
    /// Seconds of a full free-play time bar.
    float getBarTotalTime() const { return 60.0f; }
    const eng::Size& getAchieveViewSize() const { return m_achieveViewSize; }
    const eng::Size& getAchieveItemSize() const { return m_achieveItemSize; }

private:
    GameConfig() = default;

    std::string m_channelId = "olbase-ncid";
    std::string m_versionCode = "100";
    std::string m_versionName = "1.0.0";
    eng::Size m_achieveViewSize{692, 450};
    eng::Size m_achieveItemSize{692, 150};
};
