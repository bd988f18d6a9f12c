#pragma once

#include "stage/StageAwardInfo.h"

class DigTimeViewDelegate;

/// Makes one dig egg ready 1200 s of wall time after the last was opened: per
/// frame while the game runs, and by catching up after absences. The record it
/// advances is UserSettings' UserEggInfo.
class MainDigTimeMgr final {
public:
    static constexpr int StockMax = 1;
    static constexpr int StockRecoverTime = 1200;

    /// Created with its per-frame tick registered on the director's scheduler and
    /// paused at once; `restoreInfo` starts it. Never destroyed.
    static MainDigTimeMgr& shared();
    MainDigTimeMgr(const MainDigTimeMgr&) = delete;
    MainDigTimeMgr& operator=(const MainDigTimeMgr&) = delete;

    /// Resume / pause the per-frame tick on the director's scheduler.
    void startTimer();
    void stopTimer();
    bool isRunning() const;

    void timeUpdate(float dt);
    /// Adds the time since the paused moment (a negative absence, from a clock set
    /// back, counts as none), stamps it and starts the tick.
    void restoreInfo();
    void saveInfo();
    /// While the tick runs: stamps the paused moment now and keeps in the passed
    /// time only what was counted up to that whole second, so the pair a flush
    /// stores is counted exactly once by the next start, even after a kill.
    /// Called before every flush; does nothing while the tick is stopped.
    void checkpoint();
    /// The award of the n-th egg opened: 1 gem when n mod 10 is 1, 2 gems when it
    /// is 6, else (n mod 6) x 50 + 100 coins.
    static StageAwardInfo getEggAward(int count);
    /// Opens the ready egg: stock 0, count + 1 and the award credited, stored in
    /// one transaction. Answers the award, or a cleared one (nothing changes) with
    /// no egg ready or when the write failed (the egg is then still ready).
    StageAwardInfo openEgg();
    void setRestored(bool restored) { m_restored = restored; }
    bool getRestored() const { return m_restored; }
    /// The count-down view shown, if any (not owned; the view clears it when it goes).
    void setDigTimeView(DigTimeViewDelegate* view) { m_digTimeView = view; }
    DigTimeViewDelegate* getDigTimeView() const { return m_digTimeView; }

private:
    MainDigTimeMgr();
    void ensureScheduled();

    bool m_restored = false;
    DigTimeViewDelegate* m_digTimeView = nullptr;
};
