#pragma once

#include "engine/core/Ref.h"

namespace eng {

class Node;

/// Something that changes a node over time. An action runs on one target at a
/// time: `startWithTarget`, then `step(dt)` once per frame until `isDone`, then
/// `stop`. Actions are retained by the action manager while they run; keep a
/// retained handle (RefPtr) to stop one later; stopping a finished one is harmless.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    /// Ends the action early or after its last step; the target is forgotten.
    virtual void stop();
    virtual void step(float dt) = 0;
    /// Sets the state at progress `t` in [0, 1].
    virtual void update(float t);
    virtual bool isDone() const { return true; }

    /// Null once stopped.
    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = INVALID_TAG;
};

/// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    float m_duration = 0;
};

/// An action spread over a duration; subclasses implement `update(t)` and may
/// override `startWithTarget` and `stop`. The last step always calls `update(1)`.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return m_elapsed; }

protected:
    float m_elapsed = 0;
};

/// An action done at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

private:
    bool m_done = false;
};

} // namespace eng
