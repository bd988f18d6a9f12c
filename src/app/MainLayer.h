#pragma once

#include "ui/BaseLayer.h"

/// Placeholder page: shows its name until the real screen replaces it.
class MainLayer : public BaseLayer {
public:
    static MainLayer* create();
    bool init() override;
    void refreshBarPanel(int /*type*/) {}
    void reloadChartData() {}
};
