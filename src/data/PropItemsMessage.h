/*
 * Wraps a vector of prop counts that a query fills and an inventory update takes back.
 */
#pragma once

#include "data/PropItemMessage.h"

#include <vector>

/// An ordered list of prop counts.
class PropItemsMessage final {
public:
    // Lets callers edit counts in place.
    std::vector<PropItemMessage>& getItems() { return m_items; }
    const std::vector<PropItemMessage>& getItems() const { return m_items; }
    void setItems(const std::vector<PropItemMessage>& items) { m_items = items; }
    void clear() { m_items.clear(); }
    void dumpInfo() const;

private:
    std::vector<PropItemMessage> m_items;
};
