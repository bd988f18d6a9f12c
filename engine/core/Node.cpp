/*
 * Implements the scene tree: child ownership and order, transforms, enter and exit events,
 * actions, timers, cascading colour and drawing. A parent holds one reference to each child and
 * keeps the children sorted by z, which visit relies on to draw those below zero before the node
 * itself. Entering, exiting and cleanup travel from a node down to its children, and displayed
 * opacity and colour are recomputed on the way down whenever a value or a parent changes. Actions
 * and timers are kept by the Director's action manager and scheduler, keyed by node, and follow
 * the node's paused state.
 */
#include "engine/core/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

// Both pointers are borrowed from the Director and are used up to the destructor, so the
// Director's scheduler and action manager must outlive every node.
Node::Node()
    : m_scheduler(&Director::shared().getScheduler()), m_actionManager(&Director::shared().getActionManager()) {}

Node::~Node() {
    for (Node* child : m_children) {
        // Cleared before the release, because a child someone else still retains would otherwise
        // point at a dead parent.
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    // Stopped, not just dropped: an action whose call-back released this node must
    // see a null target and run no further step on it.
    m_actionManager->removeAllActionsFromTarget(this);
    m_scheduler->unscheduleAllForTarget(this);
}

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

// --- tree ---------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->m_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this) {
        Log::printf("Node addChild error! invalid child");
        return;
    }
    // A child must leave its old parent first; it is never moved implicitly. The refused call
    // changes nothing.
    if (child->m_parent) {
        Log::printf("Node addChild error! child already has a parent, tag = %d", child->m_tag);
        return;
    }
    // This reference is the parent's ownership; detachChild or the destructor gives it back.
    child->retain();
    child->m_tag = tag;
    child->m_parent = this;
    insertChild(child, localZOrder);
    // The child's displayed values must take in the new parent's before it enters and can be
    // drawn.
    child->updateDisplayedOpacity(parentOfChildOpacity());
    child->updateDisplayedColor(parentOfChildColor());
    if (m_running) {
        child->onEnter();
        // The child's own onEnter may have removed it again, hence the second look at its parent.
        // If this node's transition is still going on, the child gets the event later with its
        // siblings.
        if (m_transitionFinished && child->m_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    child->m_localZOrder = localZOrder;
    // Upper bound keeps equal z in the order of arrival.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->m_localZOrder; });
    // With z values 0, 0, 1, a new child with z 0 goes in at index 2, after its equals.
    m_children.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    m_children.erase(it);
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Already out of m_children, so a second removal from a callback below finds nothing.
    if (m_running) {
        child->onExitTransitionDidStart();
        // Checked again, since the callback above may already have stopped the child.
        if (child->m_running) child->onExit();
    }
    if (cleanup) child->cleanup();
    // The parent link is cut only after the callbacks, so onExit can still reach the parent.
    child->m_parent = nullptr;
    // Without a parent nothing dims or tints the child, so its displayed values go back to its
    // own.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    // Balances the retain in addChild, but late: the child stays alive for callers still using it,
    // such as a child removing itself from its own method.
    child->autorelease();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        Log::printf("Node removeChildByTag error! no child with tag = %d", tag);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // Emptied before any callback runs, so callbacks see a node without children, and a child they
    // add is not removed by this loop.
    children.swap(m_children);
    for (Node* child : children) detachChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    // Taken out and put back without exit or enter events. Even with an unchanged z, the child
    // moves behind its equals, so it is drawn last among them.
    m_children.erase(it);
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
    if (m_parent) {
        // The parent has to move the child, because writing the field alone would break the sorted
        // order.
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        // Tags need not be unique; the first match in z order wins.
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

// --- transform ----------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { m_position = position; }

void Node::setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }

void Node::setContentSize(const Size& size) { m_contentSize = size; }

void Node::setScale(float scale) {
    m_scaleX = scale;
    m_scaleY = scale;
}

void Node::setScaleX(float scaleX) { m_scaleX = scaleX; }

void Node::setScaleY(float scaleY) { m_scaleY = scaleY; }

void Node::setRotation(float degrees) { m_rotation = degrees; }

void Node::setVisible(bool visible) { m_visible = visible; }

AffineTransform Node::getNodeToParentTransform() const {
    // An unrotated node skips the trigonometry and keeps exact values.
    float cosR = 1, sinR = 0;
    if (m_rotation != 0) {
        // Clockwise degrees; y points up.
        const double radians = -static_cast<double>(m_rotation) * std::numbers::pi / 180.0;
        cosR = static_cast<float>(std::cos(radians));
        sinR = static_cast<float>(std::sin(radians));
    }
    AffineTransform t;
    // Scale acts first, then rotation. At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1,
    // d = 0, so (1, 0) goes to (0, -1): right turns to down.
    t.a = cosR * m_scaleX;
    t.b = sinR * m_scaleX;
    t.c = -sinR * m_scaleY;
    t.d = cosR * m_scaleY;
    const Vec2 anchor = getAnchorPointInPoints();
    // Places the anchor exactly on m_position: with scale 2, anchor x 50 and position x 100, tx is
    // 0 and the anchor lands on 2 * 50 = 100.
    t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Walks up to the root, the nearest parent's map applied first. Nothing is cached, so the cost
    // grows with depth.
    for (const Node* p = m_parent; p; p = p->m_parent) t = t.concat(p->getNodeToParentTransform());
    return t;
}

Rect Node::getBoundingBox() const {
    // In the parent's coordinates, and for this node's own content size only; children reaching
    // outside it are not counted.
    return getNodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The AR variants measure from the anchor point instead of the bottom-left corner.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const { return convertToNodeSpace(touch.getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(const Touch& touch) const { return convertToNodeSpaceAR(touch.getLocation()); }

// --- life in a scene ----------------------------------------------------------------------

void Node::onEnter() {
    m_transitionFinished = false;
    // Set before the children are visited, so a child added from one of their callbacks enters at
    // once through addChild.
    m_running = true;
    resume();
    // A copy: a child's onEnter may add or remove siblings.
    const std::vector<Node*> children = m_children;
    for (Node* child : children) {
        // The running check keeps a child that entered through addChild from entering twice.
        if (child->m_parent == this && !child->m_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    m_transitionFinished = true;
    const std::vector<Node*> children = m_children;
    for (Node* child : children) {
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    const std::vector<Node*> children = m_children;
    for (Node* child : children) {
        if (child->m_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children are told, so a child added by their callbacks does not enter a
    // node that is leaving.
    m_running = false;
    const std::vector<Node*> children = m_children;
    for (Node* child : children) {
        if (child->m_parent == this && child->m_running) child->onExit();
    }
}

void Node::cleanup() {
    // Drops actions, keyed timers and the per-frame update, each through its own call, then does
    // the same down the tree. The node stays usable, but nothing restarts by itself.
    stopAllActions();
    unscheduleAllSelectors();
    unscheduleUpdate();
    const std::vector<Node*> children = m_children;
    for (Node* child : children) child->cleanup();
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        Log::printf("Node runAction error! null action");
        return nullptr;
    }
    // Passing the paused state lets an action given to a node outside a running scene wait for
    // resume, which onEnter calls.
    m_actionManager->addAction(action, this, m_paused);
    return action;
}

void Node::stopAllActions() { m_actionManager->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { m_actionManager->removeActionFromTarget(action, this); }

void Node::stopActionByTag(int tag) { m_actionManager->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return m_actionManager->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const { return m_actionManager->getNumberOfRunningActionsInTarget(this); }

// --- scheduling ---------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback captures this node unretained; the destructor's unscheduling keeps it from
    // being called later.
    m_scheduler->scheduleUpdate(this, priority, m_paused, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { m_scheduler->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const std::string& key, Scheduler::Callback callback, float interval, unsigned repeat,
                    float delay) {
    m_scheduler->schedule(this, key, std::move(callback), interval, repeat, delay, m_paused);
}

void Node::scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay) {
    // Zero interval and zero repeats: one call, after the delay.
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { m_scheduler->unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return m_scheduler->isScheduled(this, key); }

void Node::unscheduleAllSelectors() {
    // Keeps the per-frame update, which has its own switch.
    m_scheduler->unscheduleAllTimers(this);
}

void Node::pause() {
    // Remembered here as well, so that actions and timers added while paused start paused.
    // Children are not touched.
    m_paused = true;
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
}

void Node::resume() {
    m_paused = false;
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
}

// --- colour and opacity -------------------------------------------------------------------

uint8_t Node::parentOfChildOpacity() const { return m_cascadeOpacity ? m_displayedOpacity : 255; }

// White is the neutral factor: multiplying by 255 and dividing by 255 leaves the child's colour
// unchanged.
Color3B Node::parentOfChildColor() const { return m_cascadeColor ? m_displayedColor : Color3B::WHITE; }

void Node::setOpacity(uint8_t opacity) {
    m_realOpacity = opacity;
    // Starts from the parent's current contribution, so only this subtree is recomputed.
    updateDisplayedOpacity(m_parent ? m_parent->parentOfChildOpacity() : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int and rounded down: 128 under a parent at 128 shows as 128 *
    // 128 / 255 = 64. m_realOpacity stays untouched, so repeated updates lose nothing.
    m_displayedOpacity = static_cast<uint8_t>(m_realOpacity * parentOpacity / 255);
    // Without cascading, the children do not depend on this value and the walk stops here.
    if (m_cascadeOpacity) {
        for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (m_cascadeOpacity == enabled) return;
    m_cascadeOpacity = enabled;
    // Runs in both directions: switching off passes 255 down, which frees the children from this
    // node's opacity.
    for (Node* child : m_children) child->updateDisplayedOpacity(parentOfChildOpacity());
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    updateDisplayedColor(m_parent ? m_parent->parentOfChildColor() : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled like opacity, so a red of 200 under a parent red of 128 shows as 100.
    m_displayedColor = Color3B(static_cast<uint8_t>(m_realColor.r * parentColor.r / 255),
                               static_cast<uint8_t>(m_realColor.g * parentColor.g / 255),
                               static_cast<uint8_t>(m_realColor.b * parentColor.b / 255));
    if (m_cascadeColor) {
        for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (m_cascadeColor == enabled) return;
    m_cascadeColor = enabled;
    for (Node* child : m_children) child->updateDisplayedColor(parentOfChildColor());
}

// --- drawing ------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hides the whole subtree, not just this node.
    if (!m_visible) return;
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    std::size_t i = 0;
    const std::size_t count = m_children.size();
    // The sorted order lets one index split the children: those with negative z are drawn behind
    // this node, and the second loop continues with the rest in front.
    for (; i < count && m_children[i]->m_localZOrder < 0; ++i) m_children[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < count; ++i) m_children[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace eng
