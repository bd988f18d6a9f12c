#pragma once

/// Regenerates lives below five at one per 300 s of wall time: per frame while
/// the game runs, and by catching up on the time spent away when it returns.
/// The record it advances is UserSettings' UserBarHpInfo.
class MainHpTimeMgr final {
public:
    static constexpr int HpMax = 5;
    static constexpr int HpRecoverTime = 300;

    /// Created with its per-frame tick registered on the director's scheduler and
    /// paused at once; `restoreInfo` starts it. Never destroyed.
    static MainHpTimeMgr& shared();
    MainHpTimeMgr(const MainHpTimeMgr&) = delete;
    MainHpTimeMgr& operator=(const MainHpTimeMgr&) = delete;

    /// Resume / pause the per-frame tick on the director's scheduler.
    void startTimer();
    void stopTimer();
    bool isRunning() const;

    static int getProgressByPassedTime(float passedTime);
    void saveEndTime();
    void timeUpdate(float dt);
    /// Adds the time since the record's end time (a negative absence, from a
    /// clock set back, counts as none), stamps the end time and starts the tick.
    void restoreInfo();
    void saveInfo();
    /// While the tick runs: stamps the end time now and keeps in the passed time
    /// only what was counted up to that whole second, so the pair a flush stores
    /// is counted exactly once by the next start, even after a kill. Called
    /// before every flush; does nothing while the tick is stopped.
    void checkpoint();
    void setRestored(bool restored) { m_restored = restored; }
    bool getRestored() const { return m_restored; }

private:
    MainHpTimeMgr();
    void ensureScheduled();

    bool m_restored = false;
};
