#pragma once

#include "data/PropItemsMessage.h"
#include "meta/AchieveDataLoader.h"
#include "meta/MainSkillDataLoader.h"
#include "meta/UserAchieveInfo.h"
#include "meta/UserBarHpInfo.h"
#include "meta/UserEggInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// The one object through which screens and battles read and change the
/// player's state. It holds no persistent data of its own: setters change the
/// settings store in memory, and `flushUserInfo` writes them all in one
/// transaction. It also runs the start-up load in its fixed order and relays the
/// background and foreground notices to the lives and dig-egg timers.
class ResMgr final {
public:
    static ResMgr& shared();
    ResMgr(const ResMgr&) = delete;
    ResMgr& operator=(const ResMgr&) = delete;

    // Start-up and application state.
    void loadResource();
    /// Starts the slow pure parts of loadResource in the background, so that
    /// they run while the loading picture shows: the decoding of the atlases'
    /// pictures and the opening and keying of the database. loadResource then
    /// takes them over, with the same results and log lines as without. Does
    /// nothing once loaded.
    void prepareResource();
    bool isResourceLoaded() const { return m_resourceLoaded; }
    void loadDBPath();
    void loadUserSettings();
    void loadChartsDB();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    bool flushUserInfo();
    /// Brings the stored moments of the running lives and egg timers up to now,
    /// so that what a flush writes is counted once after a kill. Every flush
    /// runs it first.
    void checkpointTimers();

    // Wallet and counters (none of these flush). Sums saturate at the int range,
    // so a damaged or huge stored count never wraps round.
    int getCoinTotalNum() const;
    void setCoinTotalNum(int n);
    int getGemTotalNum() const;
    void setGemTotalNum(int n);
    int getLuckyBoxKeys() const;
    void setLuckyBoxKeys(int n);
    void incCoin(int n) { setCoinTotalNum(saturatedSum(getCoinTotalNum(), n)); }
    void incGem(int n) { setGemTotalNum(saturatedSum(getGemTotalNum(), n)); }
    void incLuckyBoxKeys(int n) { setLuckyBoxKeys(saturatedSum(getLuckyBoxKeys(), n)); }
    /// No check: callers test that the count is enough first.
    void costCoin(int n) { setCoinTotalNum(saturatedSum(getCoinTotalNum(), -int64_t{n})); }
    void costGem(int n) { setGemTotalNum(saturatedSum(getGemTotalNum(), -int64_t{n})); }
    void costLuckyBoxKeys(int n) { setLuckyBoxKeys(saturatedSum(getLuckyBoxKeys(), -int64_t{n})); }
    /// a + b held to [lo, hi] (the int range by default).
    static int saturatedSum(int64_t a, int64_t b, int64_t lo = INT32_MIN, int64_t hi = INT32_MAX);
    void incRevive(int n);

    // Lives and dig egg.
    UserBarHpInfo& getHpInfo();
    void setHpInfo(const UserBarHpInfo& info);
    bool hasHpNum(int n);
    /// Lives += n, held to 0 .. INT_MAX.
    void incHp(int n);
    bool costHp(int n);
    void saveHpInfo();
    void restoreHpInfo();
    UserEggInfo& getUserEggInfo();
    void setUserEggInfo(const UserEggInfo& info);
    void saveDigInfo();
    void restoreDigInfo();

    // Achievements and skills.
    UserAchieveInfo& getUserAchieveInfo();
    void setUserAchieveInfo(const UserAchieveInfo& info);
    void loadAchieveData() { m_achieveDataLoader.loadAchieveData(); }
    void reloadAchieveData() { m_achieveDataLoader.reloadAchieveData(); }
    void reloadAchieveData(int type) { m_achieveDataLoader.reloadAchieveData(type); }
    std::vector<AchieveInfo>& getAchieveItemInfos() { return m_achieveDataLoader.getAchieveItemInfos(); }
    std::vector<AchieveInfo>& getAchieveItemInfosBySort() { return m_achieveDataLoader.getAchieveItemInfosBySort(); }
    AchieveInfo& getAchieveItemInfoByType(int type) { return m_achieveDataLoader.getAchieveItemInfoByType(type); }
    AchieveDataLoader& getAchieveDataLoader() { return m_achieveDataLoader; }
    void loadSkillData() { m_skillDataLoader.loadSkillData(); }
    std::vector<MainSkillInfo>& getSkillInfos() { return m_skillDataLoader.getSkillInfos(); }

    // Charts and sound.
    int getCurrentChartsNetType() const;
    void setCurrentChartsNetType(int n);
    int getNetChartsUpdateSec() const;
    void setNetChartsUpdateSec(int n);
    void getScoreChartsDone(int sec);
    bool needGetScoreCharts() const { return false; }
    bool getSoundEnable() const;
    /// Flushes.
    void setSoundEnable(bool on);

    // Modes, stages and unlocks. The mode and sub-mode live only while the process runs.
    void setGameMode(int mode) { m_gameMode = mode; }
    int getGameMode() const { return m_gameMode; }
    bool isGateMode() const;
    void setGameSubMode(int subMode) { m_gameSubMode = subMode; }
    int getGameSubMode() const { return m_gameSubMode; }
    int getPlayingStageHard() const;
    void setPlayingStageHard(int hard);
    int getMaxReachStage() const;
    void setMaxReachStage(int n);
    bool isUnlockClassic() const;
    void setUnlockClassic(bool on);
    bool isUnlockThunder() const;
    void setUnlockThunder(bool on);
    bool isClassicUnlocked() const;
    bool isThunderUnlocked() const;

    // Tutorial guide flags (none flushes).
    bool getGuideSkill() const { return guide("configGuideSkill"); }
    void setGuideSkill(bool on) { setGuide("configGuideSkill", on); }
    bool getGuideGateWel() const { return guide("configGuideGateWel"); }
    void setGuideGateWel(bool on) { setGuide("configGuideGateWel", on); }
    bool getGuideClassicWel() const { return guide("configGuideClassicWel"); }
    void setGuideClassicWel(bool on) { setGuide("configGuideClassicWel", on); }
    bool getGuideThunderWel() const { return guide("configGuideThunderWel"); }
    void setGuideThunderWel(bool on) { setGuide("configGuideThunderWel", on); }
    bool getGuideGateIce() const { return guide("configGuideGateIce"); }
    void setGuideGateIce(bool on) { setGuide("configGuideGateIce", on); }
    bool getGuideGateRounds() const { return guide("configGuideGateRounds"); }
    void setGuideGateRounds(bool on) { setGuide("configGuideGateRounds", on); }
    bool getGuideGateTip() const { return guide("configGuideGateTip"); }
    void setGuideGateTip(bool on) { setGuide("configGuideGateTip", on); }
    bool getGuideGateRelayout() const { return guide("configGuideGateRelayout"); }
    void setGuideGateRelayout(bool on) { setGuide("configGuideGateRelayout", on); }
    bool getGuideGateBomb() const { return guide("configGuideGateBomb"); }
    void setGuideGateBomb(bool on) { setGuide("configGuideGateBomb", on); }
    bool getGuideGateTimeFreeze() const { return guide("configGuideGateTimeFreeze"); }
    void setGuideGateTimeFreeze(bool on) { setGuide("configGuideGateTimeFreeze", on); }
    bool getGuideGateHard() const { return guide("configGuideGateHard"); }
    void setGuideGateHard(bool on) { setGuide("configGuideGateHard", on); }
    bool getGuideGateBoss() const { return guide("configGuideGateBoss"); }
    void setGuideGateBoss(bool on) { setGuide("configGuideGateBoss", on); }
    bool getGuideLuckBox() const { return guide("configGuideLuckyBox"); }
    void setGuideLuckBox(bool on) { setGuide("configGuideLuckyBox", on); }

    // Daily sign-in award, daily mission and sign-in event. Only the draws flush.
    /// Never drawn, or the current GMT date is later than the date of the last draw.
    bool hasDailyAward() const;
    int getDailyDrawDayNum() const;
    /// Coins of a day of the seven-day ladder; 0 (logged) for any other day.
    static int getAwardByDayNum(int day);
    /// Pays the day's coins, moves the ladder on (7 wraps to 1) and stamps the
    /// draw, stored together. Answers false and changes nothing when no award is
    /// due (a second tap, a clock set back) or the write fails.
    bool drawDailyAward();
    bool hasMissionToDraw() const;
    bool getMissionTip() const;
    void setMissionTip(bool on);
    int getMissionNeedScores() const;
    void setMissionNeedScores(int n);
    int getMissionScores() const;
    void setMissionScores(int n);
    bool dailyMissionTipNew() const;
    bool dailyMissionCompleted() const;
    /// Stamps today's mission as collected and takes its target off the counted
    /// score (never below 0), stored together; false and nothing changed when no
    /// completed mission is waiting or the write fails.
    bool drawDailyMission();
    bool isSignedEvent() const;
    /// Does not flush.
    void signEvent();
    /// Signed up and at least 432000 s (five days) have passed since.
    bool hasEventAward() const;

    // Props chosen for the next free-play battle.
    void setEnhanceProps(const std::map<int, int>& props) { m_enhanceProps = props; }
    std::map<int, int>& getEnhanceProps() { return m_enhanceProps; }
    void resetEnhanceProps() { m_enhanceProps.clear(); }
    bool hasEnhanceProps(int type) const { return m_enhanceProps.count(type) > 0; }

    // Prop inventory (the counts live only in the database).
    void loadPropItemsData();
    /// count += delta for the type, never below 0; every item is rewritten in one
    /// transaction. Answers false when the inventory could not be read or written.
    bool incPropItem(int type, int delta);
    bool flushPropItemsInfo(const PropItemsMessage& items);

    /// Forgets the loaded state and the values kept only in memory (tests).
    void resetForTest();

private:
    ResMgr() = default;

    static std::string dbPath();
    bool guide(const char* key) const;
    void setGuide(const char* key, bool on);

    MainSkillDataLoader m_skillDataLoader;
    AchieveDataLoader m_achieveDataLoader;
    std::map<int, int> m_enhanceProps; ///< PropItemTypes value -> 1
    bool m_resourceLoaded = false;
    int m_gameMode = 0;    ///< a GameModes value; 0 = none
    int m_gameSubMode = 0; ///< a GameSubModes value; 0 = none
};
