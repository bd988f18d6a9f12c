#pragma once

#include "props/BasePropItem.h"

/// A free-play booster tile of the prop choice panel.
class MainPropItem : public BasePropItem {
public:
    static MainPropItem* create();

protected:
    ~MainPropItem() override;
};
