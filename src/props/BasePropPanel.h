#pragma once

#include "data/PropItemsMessage.h"

/// Queries over the prop inventory shared by both prop choice screens.
class BasePropPanel final {
public:
    BasePropPanel() = delete;

    /// The count of the first entry of that type; 0 when there is none.
    static int propFreeCount(const PropItemsMessage& items, int type);
    static bool propIsFree(const PropItemsMessage& items, int type);
    /// Takes one use from the first entry of that type that has one; false when none has.
    static bool costFreeProp(PropItemsMessage& items, int type);
};
