/*
 * Scrolls a container node inside a fixed view by moving the container's position. Touches, direct
 * offset calls and update all end in moveContainer, which applies the range and reports changes
 * through onScrolled. A drag leaves its last step in m_scrollDistance, which update then carries
 * on as a slowing motion; a glide runs between two stored offsets instead. At most one of the two
 * is active, since starting a glide or touching the view calls stopMotion first.
 */
#include "engine/render/ScrollView.h"

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kMoveThreshold = 7;       ///< points a touch travels before it drags
constexpr float kDecelerationRate = 0.95f;  ///< per 1/60 s
constexpr float kStopSpeed = 1;           ///< points per 1/60 s
constexpr float kBounceTime = 0.15f;
} // namespace

ScrollView::ScrollView() = default;

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setViewSize(viewSize);
    setContainer(container ? container : Node::create());
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    // Calls Node's version by name, because the override in this class resizes the container and
    // not the view.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (m_container) m_container->setContentSize(size);
}

Size ScrollView::getContainerSize() const { return m_container ? m_container->getContentSize() : Size(); }

void ScrollView::setContainer(Node* container) {
    // Null is ignored, so once a container is set the view always keeps one.
    if (!container || container == m_container.get()) return;
    if (m_container) removeChild(m_container.get(), true);
    m_container = container;
    m_container->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // Set directly and not through moveContainer, so a new container starts at offset zero without
    // a scroll notice.
    m_container->setPosition(0, 0);
    addChild(container);
}

Vec2 ScrollView::getMaxContainerOffset() const { return Vec2(0, 0); }

// The lowest offset brings the container's far edge to the view's far edge. A view 100 wide over a
// container 150 wide at scale 2 gives 100 - 300 = -200.
Vec2 ScrollView::getMinContainerOffset() const {
    const Size c = getContainerSize();
    const float sx = m_container ? m_container->getScaleX() : 1, sy = m_container ? m_container->getScaleY() : 1;
    // A container smaller than the view cannot scroll: the range collapses to 0.
    return Vec2(std::min(0.0f, m_viewSize.width - c.width * sx), std::min(0.0f, m_viewSize.height - c.height * sy));
}

Vec2 ScrollView::clamped(const Vec2& offset) const {
    // std::clamp needs lo <= hi; this holds because the minimum is capped at 0 and the maximum is
    // 0.
    const Vec2 lo = getMinContainerOffset(), hi = getMaxContainerOffset();
    return Vec2(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

Vec2 ScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Vec2(); }

void ScrollView::moveContainer(const Vec2& offset) {
    if (!m_container) return;
    const Vec2 target = m_bounceable ? offset : clamped(offset);
    // An unchanged offset ends here, so onScrolled runs only for real moves.
    if (target == m_container->getPosition()) return;
    m_container->setPosition(target);
    onScrolled();
}

void ScrollView::onScrolled() {
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

// Clears the flags only; the next update finds both off and unschedules itself.
void ScrollView::stopMotion() {
    m_decelerating = false;
    m_gliding = false;
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceTime);
        return;
    }
    stopMotion();
    moveContainer(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    stopMotion();
    if (seconds <= 0) {
        moveContainer(offset);
        return;
    }
    m_gliding = true;
    m_glideFrom = getContentOffset();
    // Clamped before the glide starts, so that without bounce the easing is spread over the
    // distance really travelled and does not hit the edge early.
    m_glideTo = m_bounceable ? offset : clamped(offset);
    m_glideTime = seconds;
    m_glideElapsed = 0;
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (m_gliding) {
        m_glideElapsed += dt;
        const float t = std::min(1.0f, m_glideElapsed / m_glideTime);
        // Starts fast and slows to a halt: at half the time, 1 - 0.5 * 0.5 = 0.75 of the way is
        // done.
        const float eased = 1 - (1 - t) * (1 - t);
        moveContainer(m_glideFrom + (m_glideTo - m_glideFrom) * eased);
        if (t >= 1) m_gliding = false;
    } else if (m_decelerating) {
        const float frames = dt * 60;
        // The decay follows elapsed time, not the number of calls: a step of 1/30 s counts as 2
        // frames and keeps 0.95 * 0.95 = 0.9025 of the speed.
        m_scrollDistance *= std::pow(kDecelerationRate, frames);
        const Vec2 before = getContentOffset();
        moveContainer(before + m_scrollDistance * frames);
        const Vec2 now = getContentOffset();
        // Without bounce the clamp holds the container at the edge, so a step that moves nothing
        // ends the motion early.
        const bool blocked = !m_bounceable && now == before;
        const bool outside = !(clamped(now) == now);
        if (m_scrollDistance.length() < kStopSpeed || blocked || (outside && m_bounceable)) {
            m_decelerating = false;
            // Past an edge, the container springs back into range.
            if (outside) setContentOffsetInDuration(clamped(now), kBounceTime);
        }
    }
    // Comes last because the spring back above may just have started a glide, which still needs
    // updates.
    if (!m_gliding && !m_decelerating) unscheduleUpdate();
}

bool ScrollView::isInsideView(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), m_viewSize).containsPoint(local);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!m_clipping) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    // toWorld serves the clip rectangle only; Layer::visit is given the parent's transform, as in
    // the unclipped case. The push and the pop must stay paired around it.
    renderer.pushClipRect(toWorld.apply(Rect(Vec2(), m_viewSize)));
    Layer::visit(renderer, parentToWorld);
    renderer.popClipRect();
}

// Brings the dispatcher in line with the current settings. Settings changed while the view is not
// running take effect when onEnter calls this again.
void ScrollView::registerTouch() {
    auto& dispatcher = Director::shared().getTouchDispatcher();
    if (m_touchEnabled && isRunning()) {
        dispatcher.addTargetedDelegate(this, m_priority, m_swallow);
    } else {
        dispatcher.removeDelegate(this);
    }
}

void ScrollView::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    registerTouch();
}

void ScrollView::setTouchPriority(int priority) {
    m_priority = priority;
    registerTouch();
}

void ScrollView::setSwallowTouches(bool swallow) {
    m_swallow = swallow;
    registerTouch();
}

void ScrollView::onEnter() {
    Layer::onEnter();
    registerTouch();
}

void ScrollView::onExit() {
    // Removed directly, since registerTouch would add the view again while isRunning() still
    // holds.
    Director::shared().getTouchDispatcher().removeDelegate(this);
    stopMotion();
    // A touch cut off by leaving would otherwise make ccTouchBegan refuse every later one.
    m_touching = false;
    Layer::onExit();
}

bool ScrollView::ccTouchBegan(const Touch& touch) {
    // One touch at a time: a second finger is refused while the first is held.
    if (!isVisible() || !isRunning() || m_touching) return false;
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    if (!isInsideView(touch.getLocation())) return false;
    // Touching a moving container catches it where it is.
    stopMotion();
    m_touching = true;
    m_dragging = false;
    m_touchMoved = false;
    m_scrollDistance = Vec2();
    return true;
}

void ScrollView::ccTouchMoved(const Touch& touch) {
    if (!m_touching) return;
    // The threshold counts only until the drag starts: 5 points from the start is ignored, 8
    // starts it, and after that the smallest move scrolls.
    if (!m_touchMoved && touch.getLocation().distance(touch.getStartLocation()) < kMoveThreshold) return;
    if (!m_touchMoved) {
        m_touchMoved = true;
        m_dragging = true;
    }
    // Moves are measured in the view's own units (it may be scaled).
    const Vec2 now = convertToNodeSpace(touch.getLocation());
    const Vec2 before = convertToNodeSpace(touch.getPreviousLocation());
    Vec2 delta = now - before;
    if (m_direction == Direction::Vertical) delta.x = 0;
    if (m_direction == Direction::Horizontal) delta.y = 0;
    // Each move overwrites the last, so the speed at release is that of the final move, with the
    // locked axis already zeroed.
    m_scrollDistance = delta;
    moveContainer(getContentOffset() + delta);
}

// A quick release goes on as deceleration, and update handles the edges; a slow one outside the
// range springs back at once. m_touchMoved is left set until the next touch begins, so it can
// still be read after the release.
void ScrollView::ccTouchEnded(const Touch&) {
    if (!m_touching) return;
    m_touching = false;
    m_dragging = false;
    const Vec2 now = getContentOffset();
    if (m_touchMoved && m_scrollDistance.length() >= kStopSpeed) {
        m_decelerating = true;
        scheduleUpdate();
    } else if (!(clamped(now) == now)) {
        setContentOffsetInDuration(clamped(now), kBounceTime);
    }
}

void ScrollView::ccTouchCancelled(const Touch& touch) { ccTouchEnded(touch); }

} // namespace eng
