#pragma once

#include "ui/BaseLayer.h"

/// Placeholder page: shows its name until the real screen replaces it.
class GatePropLayer : public BaseLayer {
public:
    static GatePropLayer* create();
    bool init() override;
    void refreshBarPanel(int /*type*/) {}
    void resetPropPanel() {}
};
