#pragma once

#include "stage/StageMapActionInfo.h"

#include <string>
#include <vector>

/// One floating decoration of the stage map: its sprite frame, its scaled
/// place for each screen class, its offsets and the moves of its float.
class StageMapInfo final {
public:
    const std::string& getName() const { return m_name; }
    void setName(const std::string& v) { m_name = v; }
    float getPos0X() const { return m_pos0X; }
    void setPos0X(float v) { m_pos0X = v; }
    float getPos0Y() const { return m_pos0Y; }
    void setPos0Y(float v) { m_pos0Y = v; }
    float getPos1X() const { return m_pos1X; }
    void setPos1X(float v) { m_pos1X = v; }
    float getPos1Y() const { return m_pos1Y; }
    void setPos1Y(float v) { m_pos1Y = v; }
    float getPos2X() const { return m_pos2X; }
    void setPos2X(float v) { m_pos2X = v; }
    float getPos2Y() const { return m_pos2Y; }
    void setPos2Y(float v) { m_pos2Y = v; }
    float getOffsetX() const { return m_offsetX; }
    void setOffsetX(float v) { m_offsetX = v; }
    float getOffsetY() const { return m_offsetY; }
    void setOffsetY(float v) { m_offsetY = v; }
    const std::vector<StageMapActionInfo>& getMoveActions() const { return m_moveActions; }
    void setMoveActions(const std::vector<StageMapActionInfo>& v) { m_moveActions = v; }
    void dumpInfo() const;

private:
    std::string m_name;   ///< sprite frame of the picture
    float m_pos0X = 0;    ///< ordinary screens
    float m_pos0Y = 0;
    float m_pos1X = 0;    ///< the small 3:2 class
    float m_pos1Y = 0;
    float m_pos2X = 0;    ///< the tablet class
    float m_pos2Y = 0;
    float m_offsetX = 0;  ///< not scaled
    float m_offsetY = 0;  ///< scaled
    std::vector<StageMapActionInfo> m_moveActions;
};
