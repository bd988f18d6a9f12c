#pragma once

#include "battle/screen/BattleBarClockBase.h"

#include <string>

/// The stage clock: the difficulty's time on a bar coloured by the star band
/// the remaining fill earns (green three, yellow two, red one). Time can be
/// added to an empty bar (a revive), and a bonus that overfills the bar makes
/// the bar that long.
class GateBattleBarClock : public BattleBarClockBase {
public:
    enum GateClockBarStars {
        NoStar = 0,
        OneStar = 1,
        TwoStars = 2,
        ThreeStars = 3,
    };

    /// The star bands of the difficulty being played: percentages of the bar.
    struct StarBands {
        float star3 = 70;
        float star2 = 40;
        float star1 = 0;
    };

    GateBattleBarClock() = default;
    /// The clock of the difficulty being played (`StageMgr::getPlayingHardInfo`).
    static GateBattleBarClock* create();
    /// A clock of `totalTime` seconds and these bands.
    static GateBattleBarClock* create(int totalTime, const StarBands& bands);
    bool init(int totalTime, const StarBands& bands);

    void addDelayTime(int seconds) override;
    void setBarTotalTime(float seconds) override;
    float getBarTotalTime() const override { return m_barTotalTime; }
    void setRemainPercentage(float percentage) override;
    float getRemainPercentage() const override { return m_remainPercentage; }
    void startTimer() override;
    void restartTimer() override { startTimer(); }
    void pauseTimer() override;
    void resumeTimer() override;
    void setOnTimeOut(eng::Node* target, ClickHandler handler) override;

    void setBarStars(GateClockBarStars stars) { m_barStars = stars; }
    GateClockBarStars getBarStars() const { return m_barStars; }
    const StarBands& getStarBands() const { return m_bands; }
    /// The frame the bar was last drawn from.
    const std::string& getBarFrame() const { return m_barFrame; }
    eng::Node* getTimeIcon() const { return m_timeIcon; }

protected:
    ~GateBattleBarClock() override;
    void updateTimeLabel() override;

private:
    void layout();
    /// The band rule; redraws the bar only when the band changes.
    void updateBarStars();
    void showBar(const std::string& frame);

    StarBands m_bands;
    GateClockBarStars m_barStars = NoStar;
    std::string m_barFrame;
    eng::Node* m_timeIcon = nullptr; ///< child
};
