/*
 * Counts wall time toward the next dig egg in the UserEggInfo record and pays the award when an
 * egg is opened. While the tick runs, timeUpdate adds frame time; across a pause, saveInfo stamps
 * the moment and restoreInfo adds the seconds since. The restored flag pairs the two, so one
 * absence is not added twice.
 */
#include "meta/MainDigTimeMgr.h"

#include "data/ClientUtils.h"
#include "data/PlayerDataHooks.h"
#include "data/PlayerPayment.h"
#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "meta/DigTimeViewDelegate.h"

#include <algorithm>
#include <cmath>

MainDigTimeMgr& MainDigTimeMgr::shared() {
    // Never deleted, so the `this` pointer the scheduler uses as its key stays valid.
    static MainDigTimeMgr* instance = new MainDigTimeMgr();
    return *instance;
}

MainDigTimeMgr::MainDigTimeMgr() { ensureScheduled(); }

// A reset of the director drops every schedule; the tick comes back, paused.
void MainDigTimeMgr::ensureScheduled() {
    eng::Scheduler& scheduler = eng::Director::shared().getScheduler();
    if (scheduler.isUpdateScheduled(this)) return;
    scheduler.scheduleUpdate(this, 0, true, [this](float dt) { timeUpdate(dt); });
}

void MainDigTimeMgr::startTimer() {
    // Resuming has no tick to act on after a director reset, so the schedule is put back first.
    ensureScheduled();
    eng::Director::shared().getScheduler().resumeTarget(this);
}

void MainDigTimeMgr::stopTimer() {
    ensureScheduled();
    eng::Director::shared().getScheduler().pauseTarget(this);
}

bool MainDigTimeMgr::isRunning() const {
    const eng::Scheduler& scheduler = eng::Director::shared().getScheduler();
    return scheduler.isUpdateScheduled(this) && !scheduler.isTargetPaused(this);
}

void MainDigTimeMgr::timeUpdate(float dt) {
    UserEggInfo& egg = UserSettings::shared().getUserEggInfo();
    if (egg.getStock() >= StockMax) {
        // openEgg resets the stock but not the time, so the time is held at 0 while an egg waits;
        // the next count then starts from zero.
        egg.setPassedTime(0);
        return;
    }
    // Written as a negated test so that NaN counts as 0 along with negative steps.
    if (!(dt > 0)) dt = 0;
    const float before = std::floor(egg.getPassedTime());
    egg.setPassedTime(egg.getPassedTime() + dt);
    const float after = std::floor(egg.getPassedTime());
    // From 1199.9 a step of 0.2 gives 1200.1 and the egg is ready. The excess is dropped, as no
    // second egg can be stored.
    if (after >= StockRecoverTime) {
        egg.setStock(StockMax);
        egg.setPassedTime(0);
        PlayerDataHooks::shared().callRefreshEggBtn();
    }
    // The view hears about whole-second changes only, and after the stock is set, so it finds the
    // new egg in the record.
    if (before != after && m_digTimeView) m_digTimeView->refreshDigView();
}

void MainDigTimeMgr::restoreInfo() {
    if (m_restored) return;
    m_restored = true;
    UserEggInfo& egg = UserSettings::shared().getUserEggInfo();
    // A clock set back gives a negative absence; counting it would push the egg away.
    const int64_t away = std::max<int64_t>(0, ClientUtils::timeDiffToSec(egg.getPausedSec()));
    // A passed time of 250 and an absence of 1000 s make 1250, so the egg is ready; an absence of
    // 100 s makes 350 and the count goes on.
    const double t = static_cast<double>(away) + std::max(0.0, static_cast<double>(egg.getPassedTime()));
    if (t >= StockRecoverTime) {
        egg.setStock(StockMax);
        egg.setPassedTime(0);
        PlayerDataHooks::shared().callRefreshEggBtn();
    } else {
        egg.setPassedTime(static_cast<float>(t));
    }
    egg.setPausedSec(static_cast<int>(ClientUtils::getSinceSec()));
    startTimer();
}

void MainDigTimeMgr::saveInfo() {
    // A stamp made before the last absence was counted would lose that absence, so it is added
    // first.
    if (!m_restored) restoreInfo();
    m_restored = false;
    UserSettings::shared().getUserEggInfo().setPausedSec(static_cast<int>(ClientUtils::getSinceSec()));
    stopTimer();
}

void MainDigTimeMgr::checkpoint() {
    if (!m_restored) return;
    UserEggInfo& egg = UserSettings::shared().getUserEggInfo();
    const int64_t micros = eng::Clock::shared().nowMicros();
    const float fraction = static_cast<float>(micros % 1000000) / 1e6f;
    // The stamp holds whole seconds. At 0.4 s past a second, 100.6 is stored as 100.2, because the
    // next start counts that 0.4 s again from the stamp.
    egg.setPassedTime(std::max(0.0f, egg.getPassedTime() - fraction));
    egg.setPausedSec(static_cast<int>(micros / 1000000));
}

StageAwardInfo MainDigTimeMgr::getEggAward(int count) {
    if (count % 10 == 1) return {StageAwardInfo::Gem, 1};
    if (count % 10 == 6) return {StageAwardInfo::Gem, 2};
    // Egg 8 gives 8 mod 6 = 2, so 200 coins; coin awards run from 100 to 350.
    return {StageAwardInfo::Coin, (count % 6) * 50 + 100};
}

StageAwardInfo MainDigTimeMgr::openEgg() {
    UserEggInfo& egg = UserSettings::shared().getUserEggInfo();
    StageAwardInfo award;
    if (egg.getStock() <= 0) return award;
    // The opened egg and its award are stored together; an egg whose write
    // failed is still there to open.
    PlayerPayment payment;
    egg.setStock(0);
    egg.setCount(ResMgr::saturatedSum(std::max(0, egg.getCount()), 1));
    // Uses the count already raised, so the first egg ever opened is number 1 and gives one gem.
    award = getEggAward(egg.getCount());
    ResMgr& res = ResMgr::shared();
    if (award.getAwardType() == StageAwardInfo::Gem) {
        res.incGem(award.getAwardAmount());
    } else {
        res.incCoin(award.getAwardAmount());
    }
    if (!payment.commit()) award.clear();
    PlayerDataHooks::shared().callRefreshBarPanel(0);
    return award;
}
