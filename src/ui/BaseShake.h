#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

/// Shakes its target about the place where it started, the jolts growing from
/// nothing to full strength over the duration; the target ends on its start.
class BaseShake : public eng::ActionInterval {
public:
    static BaseShake* create(float duration, float strength);
    static BaseShake* createWithStrength(float duration, float strengthX, float strengthY);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;

    const eng::Vec2& getStartPosition() const { return m_startPosition; }

private:
    eng::Vec2 m_startPosition;
    float m_strengthX = 0;
    float m_strengthY = 0;
};
