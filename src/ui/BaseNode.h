#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "ui/BaseLayout.h"
#include "ui/BaseTouchDelegate.h"
#include "ui/ClickHandler.h"

#include <string>

namespace eng {
class Action;
class Animation;
class Sprite;
}

/// A touchable, placeable widget on a plain node. A tap is a click only when it
/// begins and ends inside the widget while the widget and all its ancestors are
/// visible. Leaving the scene unregisters the widget; entering again registers it
/// at its priority when `canTouch` is set.
class BaseNode : public eng::Node, public BaseTouchDelegate, public BaseLayout {
public:
    static BaseNode* create();
    BaseNode();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    /// Showing the widget pops it up (when pop-ups are enabled).
    void setVisible(bool visible) override;

    bool ccTouchBegan(const eng::Touch& touch) override;
    void ccTouchMoved(const eng::Touch& touch) override;
    void ccTouchEnded(const eng::Touch& touch) override;

    /// Replaces any earlier test fill with a fill of the content size in `color`, at (0, 0).
    virtual void fillTest(const eng::Color4F& color);
    /// Resizes an existing test fill to the current content size.
    virtual void updateTestBorder();
    /// The target is not retained and must outlive the widget's clicks.
    virtual void setOnClicked(eng::Node* target, ClickHandler handler);
    /// Shows the frame "blank.png" in `sprite`.
    virtual void clearSpriteFrame(eng::Sprite* sprite);
    /// Whether a world point lies in the bounding box; false without a parent.
    virtual bool isTouchInside(const eng::Vec2& worldPoint) const;
    /// False as soon as an ancestor is invisible.
    virtual bool parentVisible() const;
    /// Scale from 0.8 × up to 1.1 × and back to the scale it had, eased; once at a time.
    void popup() override;
    void onPopupFinished() override;

    /// The topmost ancestor (this node when it has no parent).
    eng::Node* getRoot();
    /// World position of the lower-left corner of the content.
    eng::Vec2 getAbsWorldPos() const;
    /// World position of the centre of the content.
    eng::Vec2 getAbsCenterWorldPos() const;

    /// Run an eased move to `to` on `node`; the forms with `from` place it there first.
    static eng::Action* moveExponentialOut(eng::Node* node, const eng::Vec2& to, float duration);
    static eng::Action* moveExponentialOut(eng::Node* node, const eng::Vec2& from, const eng::Vec2& to,
                                           float duration);
    static eng::Action* moveSineOut(eng::Node* node, const eng::Vec2& to, float duration);
    static eng::Action* moveSineOut(eng::Node* node, const eng::Vec2& from, const eng::Vec2& to, float duration);

    /// Frames named by `pattern` (one %d) with 0 .. count - 1, each lasting duration / count.
    static eng::Animation* loadAnimation(const std::string& pattern, int count, float duration);

    /// Shared with the other widget bases.
    static bool isNodeTouchInside(const eng::Node& node, const eng::Vec2& worldPoint);
    static bool isParentChainVisible(const eng::Node& node);
    static eng::Vec2 absWorldPos(const eng::Node& node);
    static eng::Vec2 absCenterWorldPos(const eng::Node& node);
    /// Runs the pop-up animation on `widget` for `layout` (the widget itself).
    static void runPopup(eng::Node& widget, BaseLayout& layout, bool& popping, float& savedScale);

protected:
    ~BaseNode() override;

    eng::Node* m_clickTarget = nullptr;
    ClickHandler m_clickHandler = nullptr;
    eng::RefPtr<eng::Node> m_testFill; ///< A child while shown.
};
