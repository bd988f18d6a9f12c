#pragma once

#include "ui/BaseNode.h"

#include <vector>

/// Shows one of its items at a time and every `stayTime` seconds fades to
/// another one, in random order. The items are its children.
class BaseMarquee : public BaseNode {
public:
    enum SlideOrderTypes { SlideFromFirst = 0, SlideFromRandom = 1 };

    static BaseMarquee* create();

    /// Once only: a second list is refused (one log line), as is an empty one.
    void setItems(const std::vector<eng::Node*>& items);
    const std::vector<eng::Node*>& getItems() const { return m_items; }
    void setStayTime(float seconds) { m_stayTime = seconds; }
    float getStayTime() const { return m_stayTime; }
    void setSliderOrder(SlideOrderTypes order) { m_sliderOrder = order; }
    SlideOrderTypes getSliderOrder() const { return m_sliderOrder; }
    int getCurrentIndex() const { return m_currentIndex; }

    /// A random index in [0, items), other than `avoid` when there are two or more.
    int randomIndex(int avoid) const;

    void onEnter() override;
    void initMarquee();
    void runMarquee();

protected:
    ~BaseMarquee() override;

private:
    std::vector<eng::Node*> m_items;  ///< children, so kept alive by the tree
    int m_currentIndex = 0;
    SlideOrderTypes m_sliderOrder = SlideFromFirst;
    float m_stayTime = 4.0f;
};
