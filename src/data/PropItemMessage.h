#pragma once

/// One prop count of the inventory (a row of `PropItems`).
class PropItemMessage final {
public:
    PropItemMessage() = default;
    PropItemMessage(int itemType, int itemCount) : m_itemType(itemType), m_itemCount(itemCount) {}

    void clear() {
        m_itemType = -1;
        m_itemCount = 0;
    }
    void dumpInfo() const;

    int getItemType() const { return m_itemType; }
    void setItemType(int v) { m_itemType = v; }
    int getItemCount() const { return m_itemCount; }
    void setItemCount(int v) { m_itemCount = v; }

private:
    int m_itemType = -1; ///< a PropItemTypes value
    int m_itemCount = 0;
};
