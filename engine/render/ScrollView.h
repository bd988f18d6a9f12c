#pragma once

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/core/TouchDelegate.h"

namespace eng {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

/// A window onto a larger container node that the player drags. The view's
/// own content size is the view size (its anchor places it as any node's);
/// the container's size is set with setContentSize. The content offset is the
/// container's position: (0, 0) shows its bottom-left corner, offsets run
/// from getMinContainerOffset() to getMaxContainerOffset(). Without bounce
/// every offset is kept inside that range. The view takes touches that begin
/// inside it, at its touch priority (0 unless set: before every other delegate),
/// and by default lets them through to the delegates after it, so that buttons
/// in its cells and widgets behind it stay clickable; a swallowing view hides
/// its touches from everything after it.
class ScrollView : public Layer, public TouchDelegate {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ScrollView();
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setViewSize(const Size& size);
    Size getViewSize() const { return m_viewSize; }
    /// Sets the container's size (the view keeps its own).
    void setContentSize(const Size& size) override;
    Size getContainerSize() const;
    Node* getContainer() const { return m_container.get(); }
    void setContainer(Node* container);

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setBounceable(bool bounce) { m_bounceable = bounce; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool clip) { m_clipping = clip; }
    bool isClippingToBounds() const { return m_clipping; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    /// Moves the container; `animated` glides there in a short time.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 getMinContainerOffset() const;
    Vec2 getMaxContainerOffset() const;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_priority; }
    /// A swallowing view hides its touches from the delegates after it (off by default).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallow; }
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    /// Whether `worldPoint` lies inside the view.
    bool isInsideView(const Vec2& worldPoint) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    bool ccTouchBegan(const Touch& touch) override;
    void ccTouchMoved(const Touch& touch) override;
    void ccTouchEnded(const Touch& touch) override;
    void ccTouchCancelled(const Touch& touch) override;

protected:
    /// Called whenever the offset changed; tables lay out their cells here.
    virtual void onScrolled();
    Vec2 clamped(const Vec2& offset) const;
    void registerTouch();

private:
    void moveContainer(const Vec2& offset);
    void stopMotion();

    RefPtr<Node> m_container;
    Size m_viewSize;
    Direction m_direction = Direction::Both;
    bool m_bounceable = true;
    bool m_clipping = true;
    ScrollViewDelegate* m_delegate = nullptr;
    bool m_touchEnabled = true;
    int m_priority = 0;
    bool m_swallow = false;
    bool m_touching = false;
    bool m_dragging = false;
    bool m_touchMoved = false;
    Vec2 m_scrollDistance;  ///< last move, per 1/60 s, carried on by deceleration
    bool m_decelerating = false;
    bool m_gliding = false;
    Vec2 m_glideFrom, m_glideTo;
    float m_glideTime = 0, m_glideElapsed = 0;
};

} // namespace eng
