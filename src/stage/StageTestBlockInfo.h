#pragma once

/// A cell of a layout under test (character x, line y in reading order; both
/// −1 when unset) and how the ice search reached it: 0 the start, 1 going
/// right or to the next line, 2 going left or to the previous line.
class StageTestBlockInfo final {
public:
    StageTestBlockInfo() = default;
    StageTestBlockInfo(int x, int y, int tag) : m_x(x), m_y(y), m_tag(tag) {}

    int getX() const { return m_x; }
    void setX(int v) { m_x = v; }
    int getY() const { return m_y; }
    void setY(int v) { m_y = v; }
    int getTag() const { return m_tag; }
    void setTag(int v) { m_tag = v; }

private:
    int m_x = -1;
    int m_y = -1;
    int m_tag = 0;
};
