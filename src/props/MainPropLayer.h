#pragma once

#include "ui/BaseLayer.h"

/// Placeholder page: shows its name until the real screen replaces it.
class MainPropLayer : public BaseLayer {
public:
    static MainPropLayer* create();
    bool init() override;
    void refreshBarPanel(int /*type*/) {}
    void resetPropPanel() {}
};
