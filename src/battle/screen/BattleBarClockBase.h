#pragma once

#include "battle/screen/BattleReports.h"
#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

#include <string>

namespace eng {
class LabelBMFont;
class ProgressTimer;
class Sprite;
}

/// The time bar of a battle: time totals, the remaining time and fill, and the
/// freeze counter. The bar empties by a linear countdown on its progress timer;
/// after every step of it the clock refreshes its label and tells its time-out
/// listener, which decides for itself whether the bar is empty or low. The
/// countdown operations do nothing here; the free-play and stage clocks run them.
class BattleBarClockBase : public BaseNode, public BattleClockReport {
public:
    BattleBarClockBase() = default;

    void addDelayTime(int seconds) override;
    /// Holds the bar for `seconds` more (added to what is left of a running
    /// freeze); the tick lets it go on the first frame the freeze has run out.
    void addFreezeTime(float seconds) override;
    void setGameTotalTime(int seconds) override { m_gameTotalTime = seconds; }
    virtual int getGameTotalTime() const { return m_gameTotalTime; }
    void setBarTotalTime(float seconds) override { m_barTotalTime = seconds; }
    virtual float getBarTotalTime() const { return m_barTotalTime; }
    virtual void setRemainTime(float seconds) { m_remainTime = seconds; }
    virtual float getRemainTime() const { return m_remainTime; }
    virtual void setRemainPercentage(float percentage) { m_remainPercentage = percentage; }
    virtual float getRemainPercentage() const { return m_remainPercentage; }
    void startTimer() override {}
    virtual void restartTimer() {}
    virtual void pauseTimer() {}
    virtual void resumeTimer() {}
    /// Called with the clock after every countdown step; the target is not
    /// retained and must outlive the clock's countdown (the board owns both).
    virtual void setOnTimeOut(eng::Node* target, ClickHandler handler);
    virtual void setTimeFreeze(float seconds) { m_timeFreeze = seconds; }
    virtual float getTimeFreeze() const { return m_timeFreeze; }

    /// The per-frame tick: runs the freeze down and lets the bar go after it.
    void update(float dt) override;

    bool isFrozen() const { return m_frozen; }
    bool isCountingDown() const;
    eng::ProgressTimer* getBar() const { return m_bar; }
    eng::LabelBMFont* getTimeLabel() const { return m_timeLabel; }
    eng::Node* getBorder() const { return m_border; }

protected:
    ~BattleBarClockBase() override;

    /// Stops a running countdown and runs the bar from `fromPercentage` to 0 in `seconds`.
    void runCountdown(float fromPercentage, float seconds);
    void stopCountdown();
    /// The progress step: label refresh, then the listener.
    void onCountdownStep();
    /// Reads the bar into the remaining time and rewrites the label when the
    /// whole second changed (always the first time: the time starts at -1).
    virtual void updateTimeLabel();
    /// Pauses (resumes) the tick and the label pulses, then the bar.
    void pauseClock();
    void resumeClock();

    /// A nine-slice of the sprite frame, `width` wide at its own height, drawn
    /// once into a picture: a sprite of that picture (flipped upright), or of
    /// nothing when no renderer can draw.
    static eng::Sprite* bakeBarPicture(const std::string& frame, float capX, float capWidth, float width);
    /// The frame's nine-slice stretched to `width` at its own height.
    static eng::Node* stretchedBorder(const std::string& frame, float capX, float capWidth, float width);

    int m_gameTotalTime = 0;
    float m_barTotalTime = 0;
    float m_remainTime = -1;
    float m_remainPercentage = 100;
    float m_timeFreeze = 0;
    bool m_frozen = false;
    eng::Node* m_timeOutTarget = nullptr;
    ClickHandler m_timeOutHandler = nullptr;
    eng::RefPtr<eng::Action> m_countdown; ///< the running countdown, or a finished one
    eng::Node* m_border = nullptr;        ///< child
    eng::ProgressTimer* m_bar = nullptr;  ///< child
    eng::LabelBMFont* m_timeLabel = nullptr; ///< child
};
