#pragma once

// Stand-ins for the engine core's value types and reference counting, used by
// the drawing layer until it is built together with the core.

#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
};

struct Size {
    float width = 0, height = 0;
};

struct Rect {
    Vec2 origin;
    Size size;
    float getMinX() const { return origin.x; }
    float getMinY() const { return origin.y; }
    float getMaxX() const { return origin.x + size.width; }
    float getMaxY() const { return origin.y + size.height; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

class Ref {
public:
    virtual ~Ref() = default;
    void retain() { ++m_count; }
    void release() {
        if (--m_count == 0) delete this;
    }
    unsigned getReferenceCount() const { return m_count; }

protected:
    Ref() = default;

private:
    unsigned m_count = 1;
};

} // namespace eng
