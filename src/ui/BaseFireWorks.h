#pragma once

#include "ui/BaseNode.h"

/// Bursts of star particles, one burst of three systems at a time; each system
/// leaves by itself when it has finished. Window-sized.
class BaseFireWorks : public BaseNode {
public:
    static BaseFireWorks* create();

    bool init() override;

    /// A burst at `point` (in this node's coordinates).
    void runFireworks(const eng::Vec2& point);
    /// A burst in the left or right margin of the window, 440 to 549 high.
    void runFireworks();
    /// A burst every 0.5 s until the node's actions stop.
    void runFireworksRepeat();
    bool isFire() const { return m_fire; }

    /// Where `runFireworks()` bursts for the draws r1, r2, r3 in a window `width` wide.
    static eng::Vec2 burstPoint(float width, long r1, long r2, long r3);

protected:
    ~BaseFireWorks() override;

private:
    bool m_fire = false;
};
