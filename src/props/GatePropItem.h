#pragma once

#include "props/BasePropItem.h"

/// A stage prop's tile on the stage prop screen. Props are not bought there,
/// so the tile shows no price: the active button with the uses the inventory
/// holds (0 too) and "owned", or, while locked, the stage that unlocks it.
class GatePropItem : public BasePropItem {
public:
    static GatePropItem* create(int propType);
    void updateLayout() override;

protected:
    ~GatePropItem() override;
};
