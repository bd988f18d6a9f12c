#pragma once

#include "engine/render/ProgressTimer.h"

/// Moves a progress timer's percentage from one value to another, and after
/// every step calls its update handler (which may stop the action).
class BaseProgressFromTo : public eng::ProgressFromTo {
public:
    /// A member function of the target, called without arguments.
    using UpdateHandler = void (eng::Node::*)();

    static BaseProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    /// The target is not retained and must outlive the action.
    void setOnUpdate(eng::Node* target, UpdateHandler handler);
    template <class T>
    void setOnUpdate(T* target, void (T::*handler)()) {
        setOnUpdate(target, static_cast<UpdateHandler>(handler));
    }

    void step(float dt) override;

private:
    eng::Node* m_updateTarget = nullptr;
    UpdateHandler m_updateHandler = nullptr;
};
