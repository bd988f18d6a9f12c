#pragma once

#include "battle/StageClock.h"
#include "battle/StageTargetCounter.h"
#include "battle/screen/BattleReports.h"

#include <memory>
#include <string>
#include <vector>

class BattleBlocksArea;
class BattleMode;
class StageHardInfo;
class StageInfo;

/// A stage board without pictures, for headless stage battles (the
/// simulator, tests, the stand-in board): a blocks area, the stage clock of
/// the difficulty, the target counter of a thunder stage, and the end of the
/// stage as the stage board settles it (the battle frozen, the stars read
/// from the clock's band, at least one for a passed stage).
class HeadlessStageBoard final : public BattleBoardReport, public BattleScoreReport {
public:
    /// `area` is not owned; it must outlive the board's use (a scene holds it).
    HeadlessStageBoard(BattleBlocksArea* area, const StageInfo& stage, const StageHardInfo& hard);

    /// The mode this board settles (not owned; may be null).
    void setBattleMode(BattleMode* mode) { m_mode = mode; }

    BattleBlocksArea* getBattleBlocksArea() override { return m_area; }
    BattleScoreReport* getBattleScore() override { return this; }
    BattleClockReport* getBattleBarClock() override { return &m_clock; }
    TargetPanelReport* getAnimCatcherPanel() override { return m_targets.get(); }
    eng::Vec2 getBlockCenterPos(BattleBlock* block) override;
    void gameFreeze(bool freeze) override;
    void settleStage(bool won) override;
    void updateRoundsLabel(const std::string& text) override { m_roundsLabel = text; }
    void enableBattleBtns(bool enable) override { m_battleBtnsEnabled = enable; }
    void showBattleNotice(const BattleNoticeMessage& notice) override { m_notices.push_back(notice.title); }
    void addScore(int points) override { m_score += points; }

    /// One frame: the clock runs, and an empty bar loses the stage.
    void advance(float dt);

    StageClock& getClock() { return m_clock; }
    StageTargetCounter* getTargets() { return m_targets.get(); }
    bool isSettled() const { return m_settles > 0; }
    int getSettles() const { return m_settles; }
    bool isPassed() const { return m_passed; }
    int getStars() const { return m_stars; }
    long long getScore() const { return m_score; }
    const std::string& getRoundsLabel() const { return m_roundsLabel; }
    bool getBattleBtnsEnabled() const { return m_battleBtnsEnabled; }
    const std::vector<std::string>& getNotices() const { return m_notices; }

private:
    BattleBlocksArea* m_area;
    BattleMode* m_mode = nullptr;
    StageClock m_clock;
    std::unique_ptr<StageTargetCounter> m_targets;
    float m_star3;
    float m_star2;
    float m_star1;
    int m_settles = 0;
    bool m_passed = false;
    int m_stars = 0;
    long long m_score = 0;
    std::string m_roundsLabel;
    bool m_battleBtnsEnabled = true;
    std::vector<std::string> m_notices;
};
