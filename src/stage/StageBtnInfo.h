#pragma once

/// Where a stage button sits on the stage map: its scaled place on its page
/// (x, y) and the offsets the map adds (offsetY lifts it to its page).
class StageBtnInfo final {
public:
    StageBtnInfo() = default;
    StageBtnInfo(float x, float y, float offsetX, float offsetY)
        : m_x(x), m_y(y), m_offsetX(offsetX), m_offsetY(offsetY) {}

    float getX() const { return m_x; }
    void setX(float v) { m_x = v; }
    float getY() const { return m_y; }
    void setY(float v) { m_y = v; }
    float getOffsetX() const { return m_offsetX; }
    void setOffsetX(float v) { m_offsetX = v; }
    float getOffsetY() const { return m_offsetY; }
    void setOffsetY(float v) { m_offsetY = v; }
    void dumpInfo() const;

private:
    float m_x = 0;
    float m_y = 0;
    float m_offsetX = 0; ///< not scaled
    float m_offsetY = 0; ///< page x 720 x scale
};
