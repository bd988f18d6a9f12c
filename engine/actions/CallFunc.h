#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace eng {

/// Calls a function once. The function may remove the target, or stop the action
/// that holds this one; later steps of that action then do not run.
class CallFunc final : public ActionInstant {
public:
    using Function = std::function<void()>;
    using NodeFunction = std::function<void(Node* target)>;
    using DataFunction = std::function<void(Node* target, void* data)>;

    static CallFunc* create(Function function);
    /// The function receives the target node.
    static CallFunc* createWithNode(NodeFunction function);
    /// The function receives the target node and `data` (not owned).
    static CallFunc* createWithData(DataFunction function, void* data);

    void update(float t) override;

private:
    DataFunction m_function;
    void* m_data = nullptr;
};

} // namespace eng
