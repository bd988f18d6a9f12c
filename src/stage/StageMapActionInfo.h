#pragma once

/// One leg of a map decoration's float: where it moves to (design units,
/// relative to its place, not scaled) and in how many seconds.
class StageMapActionInfo final {
public:
    StageMapActionInfo() = default;
    StageMapActionInfo(float time, float posX, float posY) : m_time(time), m_posX(posX), m_posY(posY) {}

    float getTime() const { return m_time; }
    void setTime(float v) { m_time = v; }
    float getPosX() const { return m_posX; }
    void setPosX(float v) { m_posX = v; }
    float getPosY() const { return m_posY; }
    void setPosY(float v) { m_posY = v; }
    float getOffsetX() const { return m_offsetX; }
    void setOffsetX(float v) { m_offsetX = v; }
    float getOffsetY() const { return m_offsetY; }
    void setOffsetY(float v) { m_offsetY = v; }
    void dumpInfo() const;

private:
    float m_time = 0; ///< seconds
    float m_posX = 0;
    float m_posY = 0;
    float m_offsetX = 0;
    float m_offsetY = 0;
};
