/*
 * Looks up and spends free uses in a prop inventory held in memory; storing the changed inventory
 * is left to the caller.
 */
#include "props/BasePropPanel.h"

int BasePropPanel::propFreeCount(const PropItemsMessage& items, int type) {
    for (const PropItemMessage& item : items.getItems()) {
        if (item.getItemType() == type) return item.getItemCount();
    }
    return 0;
}

bool BasePropPanel::propIsFree(const PropItemsMessage& items, int type) { return propFreeCount(items, type) > 0; }

bool BasePropPanel::costFreeProp(PropItemsMessage& items, int type) {
    for (PropItemMessage& item : items.getItems()) {
        // An entry at 0 does not end the search: with counts 0 and 2 for one type, the second
        // drops to 1.
        if (item.getItemType() == type && item.getItemCount() > 0) {
            item.setItemCount(item.getItemCount() - 1);
            return true;
        }
    }
    return false;
}
