/*
 * Advances one shared record of lives, passed seconds and a progress step from 0 to 4. restoreInfo
 * credits the time away and starts the tick, timeUpdate then adds each frame's time, and saveInfo
 * stamps the end time and stops the tick. m_restored marks the span between those two, so that an
 * absence is not added on top of time the tick has already counted. Changes are announced through
 * PlayerDataHooks with a code for the part of the bar to redraw.
 */
#include "meta/MainHpTimeMgr.h"

#include "data/ClientUtils.h"
#include "data/PlayerDataHooks.h"
#include "data/UserSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRefreshAll = 0;
constexpr int kRefreshHpIcon = 1;
constexpr int kRefreshHpLabel = 2;
} // namespace

MainHpTimeMgr& MainHpTimeMgr::shared() {
    static MainHpTimeMgr* instance = new MainHpTimeMgr();
    return *instance;
}

MainHpTimeMgr::MainHpTimeMgr() { ensureScheduled(); }

// A reset of the director drops every schedule; the tick comes back, paused.
void MainHpTimeMgr::ensureScheduled() {
    eng::Scheduler& scheduler = eng::Director::shared().getScheduler();
    if (scheduler.isUpdateScheduled(this)) return;
    // Registered paused, so calling this by itself does not start time running; startTimer has to
    // resume it.
    scheduler.scheduleUpdate(this, 0, true, [this](float dt) { timeUpdate(dt); });
}

void MainHpTimeMgr::startTimer() {
    ensureScheduled();
    eng::Director::shared().getScheduler().resumeTarget(this);
}

void MainHpTimeMgr::stopTimer() {
    ensureScheduled();
    eng::Director::shared().getScheduler().pauseTarget(this);
}

bool MainHpTimeMgr::isRunning() const {
    const eng::Scheduler& scheduler = eng::Director::shared().getScheduler();
    return scheduler.isUpdateScheduled(this) && !scheduler.isTargetPaused(this);
}

// One step per quarter of the 300 seconds: 74.9 gives 0, 75 gives 1 and 299 gives 3.
int MainHpTimeMgr::getProgressByPassedTime(float t) {
    if (t >= 300) return 4;
    if (t >= 225) return 3;
    if (t >= 150) return 2;
    if (t >= 75) return 1;
    return 0;
}

void MainHpTimeMgr::saveEndTime() {
    std::string now;
    ClientUtils::getCurrGMTDateTime(now);
    UserSettings::shared().getUserBarHpInfo().setHpEndTime(now);
}

void MainHpTimeMgr::timeUpdate(float dt) {
    UserBarHpInfo& hp = UserSettings::shared().getUserBarHpInfo();
    if (hp.getHpNum() >= HpMax) {
        hp.setHpPassedTime(0);
        hp.setHpProgress(0);
        return;
    }
    // A frame never runs time backwards, whatever the host's clock did.
    if (!(dt > 0)) dt = 0;
    // Whole seconds before and after the step decide whether the label is redrawn: 12.50 to 12.52
    // skips it, 12.99 to 13.01 redraws it.
    const float before = std::floor(hp.getHpPassedTime());
    hp.setHpPassedTime(hp.getHpPassedTime() + dt);
    const float after = std::floor(hp.getHpPassedTime());
    const PlayerDataHooks& hooks = PlayerDataHooks::shared();
    if (after < HpRecoverTime) {
        const int p = getProgressByPassedTime(hp.getHpPassedTime());
        if (p != hp.getHpProgress()) {
            hp.setHpProgress(p);
            hooks.callRefreshBarPanel(kRefreshHpIcon);
        }
    } else {
        // One call adds at most one life, and the next one is counted from zero. `after` was taken
        // before this reset, so the label check below still sees the second change.
        hp.setHpNum(hp.getHpNum() + 1);
        hp.setHpPassedTime(0);
        hp.setHpProgress(0);
        hooks.callRefreshBarPanel(kRefreshHpIcon);
    }
    if (before != after) hooks.callRefreshBarPanel(kRefreshHpLabel);
}

void MainHpTimeMgr::restoreInfo() {
    if (m_restored) return;
    m_restored = true;
    UserBarHpInfo& hp = UserSettings::shared().getUserBarHpInfo();
    // A clock set back gives a negative absence; counting it would take lives away.
    const int64_t away = std::max<int64_t>(0, ClientUtils::timeDiffToSec(hp.getHpEndTime()));
    if (hp.getHpNum() >= HpMax) {
        hp.setHpPassedTime(0);
        hp.setHpProgress(4);
    } else {
        // A damaged record may hold any float; keep the sum in range before it becomes an integer.
        const double stored = std::floor(static_cast<double>(hp.getHpPassedTime()));
        const int64_t passed = static_cast<int64_t>(std::clamp(stored, 0.0, 1e12));
        // With 1 life, 250 s passed and 700 s away, the total is 950: 3 lives gained, 50 s left
        // over, so 4 lives at progress 0.
        const int64_t total = away + passed;
        const int64_t gained = total / HpRecoverTime;
        const int lives = std::max(0, hp.getHpNum());
        // The sum is compared in 64 bits; gained is below 5 once this holds, so narrowing it to
        // int loses nothing.
        if (lives + gained < HpMax) {
            hp.setHpNum(lives + static_cast<int>(gained));
            hp.setHpPassedTime(static_cast<float>(total % HpRecoverTime));
            hp.setHpProgress(getProgressByPassedTime(hp.getHpPassedTime()));
        } else {
            hp.setHpNum(HpMax);
            hp.setHpPassedTime(0);
            hp.setHpProgress(4);
        }
    }
    saveEndTime();
    PlayerDataHooks::shared().callRefreshBarPanel(kRefreshAll);
    startTimer();
}

void MainHpTimeMgr::checkpoint() {
    if (!m_restored) return;
    UserBarHpInfo& hp = UserSettings::shared().getUserBarHpInfo();
    // A single clock reading supplies both the fraction and the whole second, so the two cannot
    // straddle a second. At 42.7 s passed and a clock fraction of 0.4, 42.3 is kept; the lower
    // bound covers a count that began within this second.
    const int64_t micros = eng::Clock::shared().nowMicros();
    const float fraction = static_cast<float>(micros % 1000000) / 1e6f;
    hp.setHpPassedTime(std::max(0.0f, hp.getHpPassedTime() - fraction));
    std::string now;
    ClientUtils::secToGMTDateTime(now, micros / 1000000);
    hp.setHpEndTime(now);
}

void MainHpTimeMgr::saveInfo() {
    // The absence has to be credited before saveEndTime overwrites the time it is measured from.
    // restoreInfo also starts the tick, so stopTimer comes last.
    if (!m_restored) restoreInfo();
    m_restored = false;
    saveEndTime();
    stopTimer();
}
