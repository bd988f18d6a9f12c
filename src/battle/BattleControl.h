#pragma once

/// The pause state the battle boards embed.
class BattleControl {
public:
    virtual ~BattleControl() = default;
    virtual void pauseGame() { m_paused = true; }
    virtual void resumeGame() { m_paused = false; }
    virtual bool isPaused() { return m_paused; }

private:
    bool m_paused = false;
};
