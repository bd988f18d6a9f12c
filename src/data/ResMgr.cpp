/*
 * Runs the start-up load and gives the rest of the game one way into the player's state. Wallet,
 * lives, unlock and guide calls pass through to the shared settings store, where a change stays in
 * memory until a flush, while prop counts are read from and written to the database directly. The
 * load sets a flag at its end, and the background and foreground handlers do nothing until that
 * flag is set. Going to the background saves the timers and flushes; coming back restores them and
 * refreshes the bar.
 */
#include "data/ResMgr.h"

#include "data/DBMgr.h"
#include "data/GameConfig.h"
#include "data/PlayerDataHooks.h"
#include "data/UserSettings.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "meta/MainDigTimeMgr.h"
#include "meta/MainHpTimeMgr.h"

namespace {
constexpr int kGateMode = 2;
constexpr int kRefreshAll = 0;

UserSettings& settings() { return UserSettings::shared(); }

// A load step whose owner has installed no hook is skipped, so the load can run without texts,
// pictures or sounds.
void runHook(const std::function<void()>& hook) {
    if (hook) hook();
}
} // namespace

ResMgr& ResMgr::shared() {
    // Never deleted, so the object outlives static destruction at exit.
    static ResMgr* instance = new ResMgr();
    return *instance;
}

void ResMgr::loadResource() {
    // A second call only logs; none of the load steps runs again.
    if (m_resourceLoaded) {
        eng::Log::printf("Resource load twice error!!");
        return;
    }
    PlayerDataHooks& hooks = PlayerDataHooks::shared();
    runHook(hooks.loadLang);   // texts: filled in by the localisation
    runHook(hooks.loadImages); // common atlases: filled in by the resource cache
    runHook(hooks.loadSound);  // sound table: filled in by the sound manager
    // The path must be set before the charts and prop loads below, which go through DBMgr.
    loadDBPath();
    loadUserSettings();
    loadChartsDB();
    loadSkillData();
    loadAchieveData();
    loadPropItemsData();
    runHook(hooks.loadStageRes); // stage files and records: filled in by the stages
    // The timers are restored after the settings are loaded, because the lives and egg records are
    // kept in that store.
    restoreDigInfo();
    restoreHpInfo();
    // Set last, so a background or foreground notice that arrives before the load has run is
    // ignored.
    m_resourceLoaded = true;
}

void ResMgr::prepareResource() {
    if (m_resourceLoaded) return;
    runHook(PlayerDataHooks::shared().prefetchImages);
    // Uses the same dbPath as loadDBPath, so the early opening and the later load name the same
    // file.
    DBMgr::shared().openInBackground(dbPath());
}

std::string ResMgr::dbPath() {
    // writablePath() already ends in '/'.
    return eng::FileUtils::shared().writablePath() + "gamedatabin";
}

void ResMgr::loadDBPath() { DBMgr::shared().setDBPath(dbPath()); }

void ResMgr::loadUserSettings() { settings().loadSettings(); }

void ResMgr::loadChartsDB() { DBMgr::shared().reloadChartsData(); }

void ResMgr::applicationDidEnterBackground() {
    if (!m_resourceLoaded) return;
    // Both timers are saved before the flush, so that the settings it writes already include what
    // they saved.
    saveDigInfo();
    saveHpInfo();
    flushUserInfo();
}

void ResMgr::applicationWillEnterForeground() {
    if (!m_resourceLoaded) return;
    restoreDigInfo();
    restoreHpInfo();
    // The refresh follows both restores, so the bar is redrawn from the restored state and not
    // from the one before the pause.
    PlayerDataHooks::shared().callRefreshBarPanel(kRefreshAll);
}

bool ResMgr::flushUserInfo() {
    checkpointTimers();
    return settings().flushSettings();
}

void ResMgr::checkpointTimers() {
    MainDigTimeMgr::shared().checkpoint();
    MainHpTimeMgr::shared().checkpoint();
}

int ResMgr::getCoinTotalNum() const { return settings().getInt("configCoinTotalNum", 0); }
void ResMgr::setCoinTotalNum(int n) { settings().setInt("configCoinTotalNum", n); }
int ResMgr::getGemTotalNum() const { return settings().getInt("configGemTotalNum", 0); }
void ResMgr::setGemTotalNum(int n) { settings().setInt("configGemTotalNum", n); }
int ResMgr::getLuckyBoxKeys() const { return settings().getInt("configLuckyBoxKeys", 0); }
void ResMgr::setLuckyBoxKeys(int n) { settings().setInt("configLuckyBoxKeys", n); }
void ResMgr::incRevive(int n) {
    settings().setInt("configReviveCount", saturatedSum(settings().getInt("configReviveCount", 0), n));
}

int ResMgr::saturatedSum(int64_t a, int64_t b, int64_t lo, int64_t hi) {
    const int64_t sum = a + b; // both came from ints: no overflow in 64 bits
    // With lo at 0, 2 plus -5 gives -3 and returns 0. The cast keeps the value only while lo and
    // hi lie within the int range, as the defaults do.
    return static_cast<int>(sum < lo ? lo : (sum > hi ? hi : sum));
}

// Hands out a reference into the settings store, so incHp and costHp change the record in place
// without calling setHpInfo; neither flushes.
UserBarHpInfo& ResMgr::getHpInfo() { return settings().getUserBarHpInfo(); }
void ResMgr::setHpInfo(const UserBarHpInfo& info) { settings().setUserBarHpInfo(info); }
bool ResMgr::hasHpNum(int n) { return getHpInfo().getHpNum() >= n; }
void ResMgr::incHp(int n) { getHpInfo().setHpNum(saturatedSum(getHpInfo().getHpNum(), n, 0)); }

// The check comes first, so a cost never takes the lives below 0: with 2 lives, costHp(3) answers
// false and leaves 2.
bool ResMgr::costHp(int n) {
    if (!hasHpNum(n)) return false;
    getHpInfo().setHpNum(getHpInfo().getHpNum() - n);
    return true;
}

void ResMgr::saveHpInfo() { MainHpTimeMgr::shared().saveInfo(); }
void ResMgr::restoreHpInfo() { MainHpTimeMgr::shared().restoreInfo(); }
UserEggInfo& ResMgr::getUserEggInfo() { return settings().getUserEggInfo(); }
void ResMgr::setUserEggInfo(const UserEggInfo& info) { settings().setUserEggInfo(info); }
void ResMgr::saveDigInfo() { MainDigTimeMgr::shared().saveInfo(); }
void ResMgr::restoreDigInfo() { MainDigTimeMgr::shared().restoreInfo(); }

UserAchieveInfo& ResMgr::getUserAchieveInfo() { return settings().getUserAchieveInfo(); }
void ResMgr::setUserAchieveInfo(const UserAchieveInfo& info) { settings().setUserAchieveInfo(info); }

int ResMgr::getCurrentChartsNetType() const { return settings().getInt("configCurrentChartsNetType", 0); }
void ResMgr::setCurrentChartsNetType(int n) { settings().setInt("configCurrentChartsNetType", n); }
int ResMgr::getNetChartsUpdateSec() const { return settings().getInt("configNetChartsUpdateSec", 0); }
void ResMgr::setNetChartsUpdateSec(int n) { settings().setInt("configNetChartsUpdateSec", n); }

// Records the second it is given as the charts' update time and flushes at once; it returns
// nothing, despite its name.
void ResMgr::getScoreChartsDone(int sec) {
    setNetChartsUpdateSec(sec);
    flushUserInfo();
}

bool ResMgr::getSoundEnable() const { return settings().getBool("configSoundEnable", false); }

void ResMgr::setSoundEnable(bool on) {
    settings().setBool("configSoundEnable", on);
    flushUserInfo();
}

bool ResMgr::isGateMode() const { return m_gameMode == kGateMode; }
int ResMgr::getPlayingStageHard() const { return settings().getInt("configStageHard", 0); }
void ResMgr::setPlayingStageHard(int hard) { settings().setInt("configStageHard", hard); }
int ResMgr::getMaxReachStage() const { return settings().getInt("configMaxReachStage", 0); }
void ResMgr::setMaxReachStage(int n) { settings().setInt("configMaxReachStage", n); }
bool ResMgr::isUnlockClassic() const { return settings().getBool("unlockClassic", false); }
void ResMgr::setUnlockClassic(bool on) { settings().setBool("unlockClassic", on); }
bool ResMgr::isUnlockThunder() const { return settings().getBool("unlockThunder", false); }
void ResMgr::setUnlockThunder(bool on) { settings().setBool("unlockThunder", on); }

// Either the stored flag or the stage progress is enough. The threshold in GameConfig is 0, so a
// player at stage 0 passes by 0 >= 0 even with the flag off.
bool ResMgr::isClassicUnlocked() const {
    return isUnlockClassic() || getMaxReachStage() >= GameConfig::shared().getUnlockClassicMode();
}

// The same rule as isClassicUnlocked, with its own flag and threshold.
bool ResMgr::isThunderUnlocked() const {
    return isUnlockThunder() || getMaxReachStage() >= GameConfig::shared().getUnlockThunderMode();
}

// The key is used as the settings key unchanged, so renaming one in the header would lose the flag
// already stored under the old name.
bool ResMgr::guide(const char* key) const { return settings().getBool(key, false); }
void ResMgr::setGuide(const char* key, bool on) { settings().setBool(key, on); }

void ResMgr::loadPropItemsData() { DBMgr::shared().loadPropItemsData(); }

bool ResMgr::incPropItem(int type, int delta) {
    PropItemsMessage items;
    // A failed read returns before the write, so an incomplete list never replaces the stored
    // counts.
    if (!DBMgr::shared().queryPropItems(items)) return false;
    for (PropItemMessage& item : items.getItems()) {
        // The loop does not stop at a match. A type that is not in the list changes no count, yet
        // the list is still written and the answer is that write's result.
        if (item.getItemType() != type) continue;
        const int64_t sum = int64_t{item.getItemCount()} + delta;
        // The sum is held in range before the cast: 1 plus -4 gives -3, stored as 0.
        item.setItemCount(sum < 0 ? 0 : (sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum)));
    }
    return flushPropItemsInfo(items);
}

bool ResMgr::flushPropItemsInfo(const PropItemsMessage& items) { return DBMgr::shared().updatePropItems(items); }

// Clears only these members; the settings store and the skill and achievement loaders keep what
// they hold. With the flag down, loadResource can run again.
void ResMgr::resetForTest() {
    m_resourceLoaded = false;
    m_gameMode = 0;
    m_gameSubMode = 0;
    m_enhanceProps.clear();
}
