#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

/// A short-lived notice: shows its container (a picture, a text) for a while
/// and then removes itself from its parent. It takes the container's size.
class BaseNotify : public BaseNode {
public:
    static constexpr float kDefaultShowDurTime = 1.0f;

    bool init() override;

    void setShowDurTime(float seconds) { m_showDurTime = seconds; }
    float getShowDurTime() const { return m_showDurTime; }
    /// Takes the place of the previous container (removed without cleanup).
    void setNotifyContainer(eng::Node* container);
    eng::Node* getNotifyContainer() const { return m_notifyContainer.get(); }
    /// Waits the show time, then leaves its parent.
    virtual void showNotify();

protected:
    ~BaseNotify() override;
    void updateLayout();

    float m_showDurTime = kDefaultShowDurTime;
    eng::RefPtr<eng::Node> m_notifyContainer;
};
