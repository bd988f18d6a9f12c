#pragma once

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

/// The base of every page layer. A click ban is a window-sized mask at touch
/// priority 20 that claims every touch, so no widget behind it reacts.
class BaseLayer : public eng::Layer {
public:
    static constexpr int kClickBanPriority = 20;

    static BaseLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// Adds the mask unless there is one.
    virtual void addClickBan();
    virtual void removeClickBan();
    bool isClickBan() const;
    BaseNode* getMaskBan() const { return m_maskBan.get(); }

    static eng::Action* moveExponentialOut(eng::Node* node, const eng::Vec2& to, float duration) {
        return BaseNode::moveExponentialOut(node, to, duration);
    }
    static eng::Action* moveExponentialOut(eng::Node* node, const eng::Vec2& from, const eng::Vec2& to,
                                           float duration) {
        return BaseNode::moveExponentialOut(node, from, to, duration);
    }
    static eng::Action* moveSineOut(eng::Node* node, const eng::Vec2& to, float duration) {
        return BaseNode::moveSineOut(node, to, duration);
    }
    static eng::Action* moveSineOut(eng::Node* node, const eng::Vec2& from, const eng::Vec2& to, float duration) {
        return BaseNode::moveSineOut(node, from, to, duration);
    }

protected:
    ~BaseLayer() override;

    eng::RefPtr<BaseNode> m_maskBan; ///< A child of this layer while the ban lasts.
};
