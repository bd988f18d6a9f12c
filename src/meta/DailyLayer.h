#pragma once

#include "ui/BaseLayer.h"

/// Placeholder page: shows its name until the real screen replaces it.
class DailyLayer : public BaseLayer {
public:
    static DailyLayer* create();
    bool init() override;
};
