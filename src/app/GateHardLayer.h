#pragma once

#include "ui/BaseLayer.h"

/// Placeholder page: shows its name until the real screen replaces it.
class GateHardLayer : public BaseLayer {
public:
    static GateHardLayer* create();
    bool init() override;
};
