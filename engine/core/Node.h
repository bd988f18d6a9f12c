#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace eng {

class Action;
class ActionManager;
class Renderer;
class Touch;

/// A node of the scene graph. Children are retained by their parent and kept in
/// drawing order: by z, equal z in the order they were added. Removing a child
/// hands the parent's reference to the autorelease pool, so a removed node lives
/// at least to the end of the frame: it may be re-added elsewhere without a retain,
/// and a node may remove itself from inside its own callback.
///
/// Actions and schedules of a node run only while it is in a running scene and not
/// paused; `onEnter` resumes and `onExit` pauses them. Pausing is a flag and is not
/// recursive.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// Prefer `create()`; a node made with `new` must be released, never deleted.
    Node();
    static Node* create();
    virtual bool init();

    // --- tree -------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    /// `cleanup` also stops the child's actions and schedules, recursively.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);

    /// The first child with the tag in drawing order, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void setZOrder(int z) { setLocalZOrder(z); }
    int getZOrder() const { return m_localZOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

    // --- transform --------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    void setScale(float scaleX, float scaleY) {
        setScaleX(scaleX);
        setScaleY(scaleY);
    }
    /// The x scale; per-axis scales are read with getScaleX/getScaleY.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return m_visible; }

    /// The content rectangle in the parent's coordinates, scale and rotation included.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// As above, with node points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch& touch) const;

    // --- life in a scene --------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    /// Stops actions and schedules of this node and its whole subtree.
    virtual void cleanup();

    // --- actions ----------------------------------------------------------------------
    /// Runs `action` on this node and answers it. The action waits while the node is
    /// paused or not running.
    Action* runAction(Action* action);
    void stopAllActions();
    /// Harmless for an action that already finished or belongs to another node.
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling -------------------------------------------------------------------
    /// Calls `update(dt)` every frame.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    void schedule(const std::string& key, Scheduler::Callback callback, float interval = 0,
                  unsigned repeat = Scheduler::REPEAT_FOREVER, float delay = 0);
    void scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();

    /// Member-function forms: `schedule(&BattleTip::tipBlocks, 2.5f)`.
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0, unsigned repeat = Scheduler::REPEAT_FOREVER,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule(methodKey(method), [self, method](float dt) { (self->*method)(dt); }, interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unschedule(methodKey(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isScheduled(methodKey(method));
    }

    /// Pauses or resumes this node's actions and schedules (not its children's).
    virtual void pause();
    virtual void resume();
    void pauseSchedulerAndActions() { pause(); }
    void resumeSchedulerAndActions() { resume(); }
    bool isPaused() const { return m_paused; }

    // --- colour and opacity -----------------------------------------------------------
    virtual uint8_t getOpacity() const { return m_realOpacity; }
    virtual uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    /// Actions call this, so overrides take effect during fades.
    virtual void setOpacity(uint8_t opacity);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setCascadeOpacityEnabled(bool enabled);

    virtual const Color3B& getColor() const { return m_realColor; }
    virtual const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setColor(const Color3B& color);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual bool isCascadeColorEnabled() const { return m_cascadeColor; }
    virtual void setCascadeColorEnabled(bool enabled);

    virtual void setOpacityModifyRGB(bool value) { m_opacityModifyRGB = value; }
    virtual bool isOpacityModifyRGB() const { return m_opacityModifyRGB; }

    // --- drawing ----------------------------------------------------------------------
    /// Draws the subtree: nothing when invisible; else children with z < 0, then
    /// `draw`, then the others. Drawing never changes the tree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    template <class M>
    static std::string methodKey(M method) {
        unsigned char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        std::string key = "method:";
        static const char* hex = "0123456789abcdef";
        for (unsigned char b : bytes) {
            key += hex[b >> 4];
            key += hex[b & 15];
        }
        return key;
    }

protected:
    ~Node() override;

    Scheduler& scheduler() const { return *m_scheduler; }
    ActionManager& actionManager() const { return *m_actionManager; }

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    /// What this node passes down to a child: its displayed value when cascading, else neutral.
    uint8_t parentOfChildOpacity() const;
    Color3B parentOfChildColor() const;

    Node* m_parent = nullptr;
    std::vector<Node*> m_children; ///< Retained; sorted by z, then arrival.
    int m_localZOrder = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;
    void* m_userData = nullptr;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;

    bool m_running = false;
    bool m_transitionFinished = false;
    bool m_paused = true; ///< Starts paused: nothing runs before the node enters a running scene.

    uint8_t m_realOpacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_realColor = Color3B::WHITE;
    Color3B m_displayedColor = Color3B::WHITE;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    bool m_opacityModifyRGB = false;

    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
};

} // namespace eng
