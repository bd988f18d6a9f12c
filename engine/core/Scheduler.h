#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

/// Per-frame updates and timed callbacks for any target: nodes and plain objects.
/// Targets are keys only and are not retained; a target must unschedule itself
/// before it dies (nodes do so in their destructor).
///
/// Each frame runs the per-frame updates in priority order (lower first, equal
/// priorities in the order they were scheduled), then the timers in the order
/// their targets were first scheduled. Anything scheduled or restarted during
/// `update` first runs on the next one, whichever target it belongs to; anything
/// unscheduled during `update` is not called again.
class Scheduler final {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// `paused` applies only when the target has no schedule yet; otherwise the
    /// target keeps its current pause state. Scheduling again replaces the callback.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    /// Calls `callback` `repeat + 1` times (or for ever): first after `delay` when it
    /// is positive, otherwise one `interval` after now, then every `interval`
    /// (0 = every frame). Scheduling a key again restarts it with the new values.
    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat = REPEAT_FOREVER, float delay = 0, bool paused = false);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;

    /// Everything of the target: timers and per-frame update.
    void unscheduleAllForTarget(const void* target);
    /// The target's timers only; its per-frame update stays.
    void unscheduleAllTimers(const void* target);
    void unscheduleAll();

    /// Pausing is a flag: pausing twice needs one resume.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void update(float dt);

private:
    struct Timer;
    struct Entry;

    Entry* find(const void* target) const;
    Entry& findOrCreate(const void* target, bool paused);
    void dropIfEmpty(Entry& entry);
    void removeEntry(Entry& entry);
    void runTimers(Entry& entry, float dt);
    void compact();

    Timer& newTimer(Entry& entry, const std::string& key);

    std::vector<std::unique_ptr<Entry>> m_entries; ///< In order of first scheduling; may hold dead entries while updating.
    std::vector<Entry*> m_updateOrder;            ///< Entries with a per-frame update, sorted by priority.
    std::vector<Entry*> m_updateSnapshot;         ///< The buffer `update` copies the order into.
    std::unordered_map<const void*, Entry*> m_byTarget;
    std::vector<std::unique_ptr<Timer>> m_spareTimers; ///< Removed timers, emptied, for reuse.
    bool m_updating = false;
    bool m_dirty = false; ///< Something was marked dead since the last compaction.
    uint64_t m_pass = 1; ///< Counts `update` calls; timers armed during one sit it out.
};

} // namespace eng
