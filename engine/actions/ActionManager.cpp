/*
 * Steps running actions grouped by target, with a list of entries giving the order and a map
 * giving quick lookup. Adding starts an action at once; update then steps it until it is done,
 * unless its target is paused, and stops and releases it. Because steps and stops can call back
 * into the manager, slots emptied during a frame are only nulled, and compact closes the gaps when
 * the frame ends. The map points to heap-held entries, so its pointers survive growth and
 * reordering of the list.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

ActionManager::ActionManager() = default;

// Defaulted here, where Action is a complete type, since destroying the entries releases their
// RefPtr<Action> handles. No stop is called on actions still running.
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // A running action has a target; running it twice would step it twice.
    if (action->getTarget()) {
        Log::printf("ActionManager addAction error! action already running, tag = %d", action->getTag());
        return;
    }
    Entry* entry = find(target);
    if (!entry) entry = &newEntry(target, paused);
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

// The target must not be in the map yet: inserting a reused node under an existing key would leave
// the old pointer in place. addAction checks with find first.
ActionManager::Entry& ActionManager::newEntry(const Node* target, bool paused) {
    if (m_spareEntries.empty()) {
        m_entries.push_back(std::make_unique<Entry>());
    } else {
        m_entries.push_back(std::move(m_spareEntries.back()));
        m_spareEntries.pop_back();
    }
    Entry& entry = *m_entries.back();
    entry.target = target;
    entry.paused = paused;
    entry.dead = false;
    if (m_spareNodes.empty()) {
        m_byTarget[target] = &entry;
    } else {
        TargetMap::node_type node = std::move(m_spareNodes.back());
        m_spareNodes.pop_back();
        node.key() = target;
        node.mapped() = &entry;
        m_byTarget.insert(std::move(node));
    }
    return entry;
}

// Keeps the extracted node for newEntry; an unknown target yields an empty node and nothing
// happens.
void ActionManager::forgetTarget(const Node* target) {
    if (TargetMap::node_type node = m_byTarget.extract(target)) m_spareNodes.push_back(std::move(node));
}

void ActionManager::removeAt(Entry& entry, std::size_t index, bool stopIt) {
    // Keeps the action alive through its stop, which may run arbitrary code.
    RefPtr<Action> action = std::move(entry.actions[index]);
    // Emptied before the stop, so a removal made from within stop no longer finds this action.
    entry.actions[index] = nullptr;
    m_dirty = true;
    if (stopIt && action && action->getTarget()) action->stop();
    // During update the null slot stays, because the running loop goes by index; compact erases it
    // later.
    if (!m_updating) {
        std::erase(entry.actions, nullptr);
        if (entry.actions.empty()) dropEntry(entry);
    }
}

void ActionManager::dropEntry(Entry& entry) {
    entry.dead = true;
    m_dirty = true;
    forgetTarget(entry.target);
    if (!m_updating) compact();
}

void ActionManager::removeAllActions() {
    // Targets are copied first, since each removal may compact m_entries and would upset a loop
    // over it.
    std::vector<const Node*> targets;
    for (auto& entry : m_entries) {
        if (!entry->dead) targets.push_back(entry->target);
    }
    for (const Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    // Stop calls may add or remove actions of this target: detach the list first.
    std::vector<RefPtr<Action>> actions;
    actions.swap(entry->actions);
    m_dirty = true;
    if (m_updating) {
        // With 3 actions at the start of the frame, one added by a stop call lands in slot 3, past
        // the frame's count, and waits for the next frame.
        entry->actions.resize(actions.size());  // keeps indexes valid for the running frame
    }
    for (auto& action : actions) {
        if (action && action->getTarget()) action->stop();
    }
    if (!m_updating) {
        std::erase(entry->actions, nullptr);
        // Actions added by the stop calls keep the entry alive.
        if (entry->actions.empty()) dropEntry(*entry);
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& entry : m_entries) {
        if (entry->dead) continue;
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i].get() == action) {
                removeAt(*entry, i, true);
                // Leaves at once: removeAt may have compacted m_entries under this loop.
                return;
            }
        }
    }
}

void ActionManager::removeActionFromTarget(Action* action, const Node* target) {
    Entry* entry = find(target);
    if (!entry || !action) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].get() == action) {
            removeAt(*entry, i, true);
            return;
        }
    }
}

// Removes only the first match in the order of adding; others with the same tag keep running.
void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i, true);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return nullptr;
    for (const auto& action : entry->actions) {
        if (action && action->getTag() == tag) return action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const auto& a) { return a != nullptr; }));
}

bool ActionManager::isRunning(const Action* action) const {
    for (const auto& entry : m_entries) {
        if (entry->dead) continue;
        for (const auto& a : entry->actions) {
            if (a.get() == action) return true;
        }
    }
    return false;
}

// A target without actions has no entry, so nothing is remembered; a later addAction sets the
// state through its own argument.
void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Counted before any step: actions are only appended while updating, so the
    // ones beyond these counts were added by this frame's call-backs, to a target
    // before or after the one that added them, and wait for the next frame.
    m_stepCounts.clear();
    for (const auto& entry : m_entries) m_stepCounts.push_back(entry->actions.size());
    const std::size_t entryCount = m_stepCounts.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        Entry& entry = *m_entries[i];
        const std::size_t actionCount = m_stepCounts[i];
        for (std::size_t j = 0; j < actionCount && j < entry.actions.size(); ++j) {
            // Checked before each action, so a call-back that pauses its own target holds back the
            // remaining ones this frame.
            if (entry.dead || entry.paused) break;
            // Own reference: the step may empty this slot or make the list grow and move.
            RefPtr<Action> action = entry.actions[j];
            if (!action) continue;
            action->step(dt);
            // The step may have removed the action, or everything of the target.
            if (j < entry.actions.size() && entry.actions[j] == action && action->isDone()) {
                entry.actions[j] = nullptr;
                m_dirty = true;
                if (action->getTarget()) action->stop();
            }
        }
    }
    m_updating = false;
    compact();
}

// Closes gaps in two passes. The first erases null slots and marks emptied entries dead; the
// second shifts live entries forward in order, so targets keep their stepping order. With A, dead
// B and C, B goes to the spares, C moves into B's slot, and the leftover tail is erased.
void ActionManager::compact() {
    if (!m_dirty) return;
    m_dirty = false;
    for (auto& entry : m_entries) {
        if (entry->dead) continue;
        std::erase(entry->actions, nullptr);
        if (entry->actions.empty()) {
            entry->dead = true;
            forgetTarget(entry->target);
        }
    }
    auto kept = m_entries.begin();
    for (auto& entry : m_entries) {
        if (!entry->dead) {
            if (&*kept != &entry) *kept = std::move(entry);
            ++kept;
            continue;
        }
        // What erasing would let go of goes now; the empty record is kept.
        entry->actions.clear();
        entry->target = nullptr;
        m_spareEntries.push_back(std::move(entry));
    }
    m_entries.erase(kept, m_entries.end());
}

} // namespace eng
