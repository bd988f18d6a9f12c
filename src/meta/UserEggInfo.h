#pragma once

/// The dig-egg state: time counted towards the next egg, eggs ready, the moment
/// it was last brought up to date and the eggs opened so far.
class UserEggInfo final {
public:
    float getPassedTime() const { return m_passedTime; }
    void setPassedTime(float v) { m_passedTime = v; }
    int getStock() const { return m_stock; }
    void setStock(int v) { m_stock = v; }
    int getPausedSec() const { return m_pausedSec; }
    void setPausedSec(int v) { m_pausedSec = v; }
    int getCount() const { return m_count; }
    void setCount(int v) { m_count = v; }

private:
    float m_passedTime = 0; ///< seconds; 0 while an egg is ready
    int m_stock = 0;        ///< eggs ready, 0 or 1
    int m_pausedSec = 0;    ///< seconds since the epoch
    int m_count = 0;        ///< eggs opened
};
