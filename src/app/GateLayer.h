#pragma once

#include "ui/BaseLayer.h"

/// Placeholder page: shows its name until the real screen replaces it.
class GateLayer : public BaseLayer {
public:
    static GateLayer* create();
    bool init() override;
    void refreshBarPanel(int /*type*/) {}
    void refreshLuckyBoxBtn() {}
    void refreshEventBtn() {}
    void refreshEggBtn() {}
    void refreshAchieveBtn() {}
};
