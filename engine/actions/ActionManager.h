#pragma once

#include "engine/core/RefPtr.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

/// Runs the actions of every node, once per frame. Actions are retained while
/// they run; targets are not (a node forgets its actions when it dies).
/// Actions added during `update` (by a call-back, to any target) take their first
/// step on the next frame; actions removed during it are not stepped again.
class ActionManager final {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target` at once. `paused` applies only when the target has
    /// no running action yet; otherwise the target keeps its pause state.
    void addAction(Action* action, Node* target, bool paused);

    /// Removal stops the action (its `stop` runs) and releases it.
    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    /// Does nothing unless `action` runs on `target`, so a stale handle is harmless.
    void removeActionFromTarget(Action* action, const Node* target);
    void removeActionByTag(int tag, const Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    bool isRunning(const Action* action) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        const Node* target = nullptr;
        bool paused = false;
        bool dead = false;
        std::vector<RefPtr<Action>> actions; ///< Null slots are removed actions, compacted after the frame.
    };

    Entry* find(const Node* target) const;
    Entry& newEntry(const Node* target, bool paused);
    void forgetTarget(const Node* target);
    void removeAt(Entry& entry, std::size_t index, bool stopIt);
    void dropEntry(Entry& entry);
    void compact();

    using TargetMap = std::unordered_map<const Node*, Entry*>;

    std::vector<std::unique_ptr<Entry>> m_entries;
    TargetMap m_byTarget;
    /// Entries and map nodes of targets that ran out of actions, emptied and
    /// kept: targets come and go with every short effect.
    std::vector<std::unique_ptr<Entry>> m_spareEntries;
    std::vector<TargetMap::node_type> m_spareNodes;
    std::vector<std::size_t> m_stepCounts; ///< Per entry, the actions that existed when `update` began.
    bool m_updating = false;
    bool m_dirty = false; ///< Some slot was emptied or some entry dropped since the last compaction.
};

} // namespace eng
