/*
 * Holds the player's state as text in one map and mirrors the dig, lives and achievement values in
 * typed records. Loading runs defaults, database, then records; flushing runs the other way,
 * records into the map and the map to DBMgr. The getters and setters only convert between the
 * map's text and C++ values, so nothing they change is stored until a flush. The records win over
 * the map at a flush, so a direct set on one of their keys is lost.
 */
#include "data/UserSettings.h"

#include "data/ClientUtils.h"
#include "data/DBMgr.h"
#include "data/SqlStatement.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Allocated and never deleted, so other code may still reach it while static objects are destroyed
// at exit.
UserSettings& UserSettings::shared() {
    static UserSettings* instance = new UserSettings();
    return *instance;
}

// The order matters: defaults give a value to keys the database lacks, and the records are read
// last because they copy from the finished map.
void UserSettings::loadSettings() {
    initDefault();
    DBMgr::shared().loadSettings(m_settingsMap);
    loadQucikCacheData();
}

// Writes into the map alone: keys not named here keep their value, and the records stay as they
// are until loadQucikCacheData runs.
void UserSettings::initDefault() {
    setBool("configEventSign", false);
    setInt("configEventSignTime", 0);
    setString("dailyDrawTime", "");
    setInt("dailyDrawDays", 1);
    setString("missionDrawTime", "");
    setBool("missionTip", true);
    setInt("missionNeedScores", 0);
    setInt("missionScores", 0);
    setFloat("digPassedTime", 0);
    setInt("digStock", 0);
    setInt("digPausedSec", 0);
    setInt("digCount", 0);
    setInt("configSkillBigBomb", 1);
    setInt("configSkillBomb", 1);
    setInt("configSkillTimeDelay", 1);
    setInt("configSkillScoreCoinMult", 1);
    setInt("configHpNum", 5);
    setInt("configHpProgress", 0);
    setFloat("configHpPassedTime", 0);
    std::string now;
    ClientUtils::getCurrGMTDateTime(now);
    setString("configHpEndTime", now);
    setInt("configCoinTotalNum", 0);
    setInt("configGemTotalNum", 0);
    setInt("configLuckyBoxKeys", 5);
    setInt("configNetChartsUpdateSec", 0);
    setInt("configCurrentChartsNetType", 1);
    setBool("configSoundEnable", true);
    setInt("configStageHard", 0);
    setInt("configMaxReachStage", 0);
    setBool("unlockClassic", false);
    setBool("unlockThunder", false);
    for (const char* key : {"configGuideSkill", "configGuideGateWel", "configGuideClassicWel", "configGuideThunderWel",
                            "configGuideGateIce", "configGuideGateRounds", "configGuideGateTip",
                            "configGuideGateRelayout", "configGuideGateBomb", "configGuideGateTimeFreeze",
                            "configGuideGateHard", "configGuideGateBoss", "configGuideLuckyBox"}) {
        setBool(key, false);
    }
    setInt("configNewbieGift", 0);
    for (const char* key : {"configAchieveRevive", "configAchieveDrawRevive", "configAchieveProp",
                            "configAchieveDrawProp", "configAchieveStar", "configAchieveDrawStar", "configAchieveGame",
                            "configAchieveDrawGame", "configAchieveGateFailed", "configAchieveDrawGateFailed"}) {
        setInt(key, 0);
    }
    setInt("configReviveCount", 1);
}

// A stored count below its meaning (a damaged file, another build) is read at
// its floor, so that no rule does arithmetic on a count that cannot be.
void UserSettings::loadQucikCacheData() {
    UserEggInfo& egg = m_userEggInfo;
    egg.setPassedTime(getFloat("digPassedTime", 0));
    // Stock is held to 0 or 1: a stored 3 reads as 1 and a stored -2 as 0.
    egg.setStock(std::clamp(getInt("digStock", 0), 0, 1));
    egg.setPausedSec(getInt("digPausedSec", 0));
    egg.setCount(std::max(0, getInt("digCount", 0)));

    UserBarHpInfo& hp = m_userBarHpInfo;
    hp.setHpNum(std::max(0, getInt("configHpNum", 0)));
    // Progress keeps to 0 through 4, so a stored 9 becomes 4; the next flush puts the corrected
    // number into the map.
    hp.setHpProgress(std::clamp(getInt("configHpProgress", 0), 0, 4));
    hp.setHpPassedTime(getFloat("configHpPassedTime", 0));
    hp.setHpEndTime(getString("configHpEndTime", ""));

    UserAchieveInfo& a = m_userAchieveInfo;
    a.setAchieveRevive(std::max(0, getInt("configAchieveRevive", 0)));
    a.setAchieveDrawRevive(std::max(0, getInt("configAchieveDrawRevive", 0)));
    a.setAchieveProp(std::max(0, getInt("configAchieveProp", 0)));
    a.setAchieveDrawProp(std::max(0, getInt("configAchieveDrawProp", 0)));
    a.setAchieveStar(std::max(0, getInt("configAchieveStar", 0)));
    a.setAchieveDrawStar(std::max(0, getInt("configAchieveDrawStar", 0)));
    a.setAchieveGame(std::max(0, getInt("configAchieveGame", 0)));
    a.setAchieveDrawGame(std::max(0, getInt("configAchieveDrawGame", 0)));
    a.setAchieveGateFailed(std::max(0, getInt("configAchieveGateFailed", 0)));
    a.setAchieveDrawGateFailed(std::max(0, getInt("configAchieveDrawGateFailed", 0)));
}

// The mirror of loadQucikCacheData, key for key. A field added to one must be added to the other,
// or its value is lost at the next load or flush.
void UserSettings::saveQucikCacheData() {
    const UserEggInfo& egg = m_userEggInfo;
    setFloat("digPassedTime", egg.getPassedTime());
    setInt("digStock", egg.getStock());
    setInt("digPausedSec", egg.getPausedSec());
    setInt("digCount", egg.getCount());

    const UserBarHpInfo& hp = m_userBarHpInfo;
    setInt("configHpNum", hp.getHpNum());
    setInt("configHpProgress", hp.getHpProgress());
    setFloat("configHpPassedTime", hp.getHpPassedTime());
    setString("configHpEndTime", hp.getHpEndTime());

    const UserAchieveInfo& a = m_userAchieveInfo;
    setInt("configAchieveRevive", a.getAchieveRevive());
    setInt("configAchieveDrawRevive", a.getAchieveDrawRevive());
    setInt("configAchieveProp", a.getAchieveProp());
    setInt("configAchieveDrawProp", a.getAchieveDrawProp());
    setInt("configAchieveStar", a.getAchieveStar());
    setInt("configAchieveDrawStar", a.getAchieveDrawStar());
    setInt("configAchieveGame", a.getAchieveGame());
    setInt("configAchieveDrawGame", a.getAchieveDrawGame());
    setInt("configAchieveGateFailed", a.getAchieveGateFailed());
    setInt("configAchieveDrawGateFailed", a.getAchieveDrawGateFailed());
}

bool UserSettings::flushSettings() {
    saveQucikCacheData();
    return DBMgr::shared().flushSettings(m_settingsMap);
}

// Settings and items go to DBMgr in one call; two separate flushes could leave one stored without
// the other.
bool UserSettings::flushSettingsAndProps(const PropItemsMessage& items) {
    saveQucikCacheData();
    return DBMgr::shared().flushSettingsAndProps(m_settingsMap, items);
}

// Map and records go back together: with the map alone restored, the next flush would copy the
// newer records over it.
void UserSettings::restore(const Snapshot& before) {
    m_settingsMap = before.settingsMap;
    m_userEggInfo = before.eggInfo;
    m_userBarHpInfo = before.barHpInfo;
    m_userAchieveInfo = before.achieveInfo;
}

// Only text that reads as 1 is true; a stored 2 or the word true gives false, and the default
// serves absent keys alone.
bool UserSettings::getBool(const std::string& key, bool defaultValue) const {
    auto it = m_settingsMap.find(key);
    if (it == m_settingsMap.end()) return defaultValue;
    return textToInt(it->second) == 1;
}

// A present key with unreadable text gives 0, not the default, because textToInt answers 0 for it.
int UserSettings::getInt(const std::string& key, int defaultValue) const {
    auto it = m_settingsMap.find(key);
    return it == m_settingsMap.end() ? defaultValue : textToInt(it->second);
}

float UserSettings::getFloat(const std::string& key, float defaultValue) const {
    auto it = m_settingsMap.find(key);
    return it == m_settingsMap.end() ? defaultValue : decodeFloat(it->second);
}

std::string UserSettings::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_settingsMap.find(key);
    return it == m_settingsMap.end() ? defaultValue : it->second;
}

// One character, not a C string: GCC 12 at -O3 sees a false overlap in the
// inlined copy of "1"/"0" and -Werror=restrict stops the Release build.
void UserSettings::setBool(const std::string& key, bool value) { m_settingsMap[key].assign(1, value ? '1' : '0'); }

void UserSettings::setInt(const std::string& key, int value) { m_settingsMap[key] = std::to_string(value); }

void UserSettings::setFloat(const std::string& key, float value) { m_settingsMap[key] = encodeFloat(value); }

void UserSettings::setString(const std::string& key, const std::string& value) { m_settingsMap[key] = value; }

// Six significant digits lose detail in large values: 1234567 is stored as 1.23457e+06 and reads
// back as 1234570.
std::string UserSettings::encodeFloat(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

// Parsing stops where the number ends, so 12abc gives 12.
float UserSettings::decodeFloat(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // "nan" or "inf" in the file would poison every timer that adds to it.
    if (end == begin || !std::isfinite(v)) return 0;
    // A double can be finite yet too large for a float, and that cast would be undefined; 1e39
    // therefore gives 0.
    if (v > 3.4e38) return 0;
    if (v < -3.4e38) return 0;
    return static_cast<float>(v);
}

// With the map empty, each getter answers its caller's default until settings are loaded or set
// again.
void UserSettings::resetForTest() {
    m_settingsMap.clear();
    m_userEggInfo = UserEggInfo();
    m_userBarHpInfo = UserBarHpInfo();
    m_userAchieveInfo = UserAchieveInfo();
}

// Prints the map in key order; changes made to the records since they were last saved into it do
// not show.
void UserSettings::dumpInfo() const {
    eng::Log::printf("++++++Start dump UserSettingsInfo++++++");
    for (const auto& [key, value] : m_settingsMap) {
        eng::Log::printf(" key:%s value:%s", key.c_str(), value.c_str());
    }
    eng::Log::printf("++++++End dump UserSettingsInfo++++++");
}
