#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/TableView.h"

#include <string>

class BaseSprite;

/// One page of the stage map's background: a table cell showing one picture
/// that covers the window. It remembers the page it shows across its reuse, so
/// the map can hide that page's stage buttons when the cell moves to another.
class GateMapBgItem : public eng::TableViewCell {
public:
    static GateMapBgItem* create();
    bool init() override;

    void setItemIndex(int index) { m_itemIndex = index; }
    int getItemIndex() const { return m_itemIndex; }
    /// Loads the picture (resolved for the device) and, unless it has the
    /// window's size, centres it and scales it up to cover the window. The cell
    /// takes the picture's own size. A missing picture leaves the cell as it was.
    void setBgPath(const std::string& path);
    const std::string& getBgPath() const { return m_bgPath; }
    BaseSprite* getBgSprite() const { return m_bgSprite.get(); }
    /// Extends the picture `height` points above the window with the picture
    /// at `path` (the map beyond its last page), laid out as this one; 0 shows none.
    void setTopRoom(float height, const std::string& path);
    float getTopRoom() const { return m_topRoom; }
    BaseSprite* getTopSprite() const { return m_topSprite.get(); }

private:
    int m_itemIndex = -1; ///< the map page shown, -1 before the first
    std::string m_bgPath;
    eng::RefPtr<BaseSprite> m_bgSprite;
    eng::RefPtr<BaseSprite> m_topSprite; ///< the continuation above, hidden without top room
    float m_topRoom = 0;
    std::string m_topPath;
    void layoutTop();
};
