#pragma once

namespace eng {
class Node;
}

/// Placement and pop-up of a widget. The placer is the node being placed: the
/// widget itself unless told otherwise (not owned).
class BaseLayout {
public:
    virtual ~BaseLayout() = default;

    /// Stores the node and sets its anchor point to (0, 0).
    virtual void setPlacer(eng::Node* placer);
    /// `horizontal` then `vertical`.
    virtual void centerIn(eng::Node* parent);
    /// Anchor x 0.5 and x at half the parent's width.
    virtual void horizontal(eng::Node* parent);
    /// Anchor y 0.5 and y at half the parent's height.
    virtual void vertical(eng::Node* parent);
    virtual void setPopupEnable(bool enable) { m_popupEnable = enable; }
    virtual bool getPopupEnable() const { return m_popupEnable; }
    /// Nothing here; the widget bases animate.
    virtual void popup();
    /// Ends a pop-up: clears `popping` and gives the placer its saved scale back.
    virtual void onPopupFinished();

    eng::Node* getPlacer() const { return m_placer; }
    bool isPopping() const { return m_popping; }
    float getSavedScale() const { return m_savedScale; }

protected:
    explicit BaseLayout(eng::Node* placer) : m_placer(placer) {}
    BaseLayout(const BaseLayout&) = delete;
    BaseLayout& operator=(const BaseLayout&) = delete;

    eng::Node* m_placer;
    bool m_popupEnable = false;
    bool m_popping = false;
    float m_savedScale = 1.0f;
};
