#pragma once

#include "engine/actions/Action.h"

#include <cstdint>

namespace eng {

/// Fades the target's opacity to a value through its virtual `setOpacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t m_to = 255;
    uint8_t m_from = 255;
};

} // namespace eng
