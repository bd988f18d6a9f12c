/*
 * Runs per-frame callbacks and keyed timers for targets known only by address. Each target has one
 * live entry holding an optional update and its timers; a map finds the entry, one list fixes the
 * timer order and another keeps updates sorted by priority. During a pass, removal leaves entries
 * and timers in place with dead flags set, so the loops in `update` and `runTimers` keep valid
 * pointers while callbacks change the schedule. `compact` then erases the marked ones after the
 * pass, or at once when no pass is running.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace eng {

struct Scheduler::Timer {
    std::string key;
    Callback callback;
    float interval = 0;
    unsigned repeat = REPEAT_FOREVER;
    float delay = 0;
    float elapsed = 0;
    unsigned timesExecuted = 0;
    bool waitingForDelay = false;
    bool dead = false;
    unsigned generation = 0; ///< Bumped on restart, so a callback that reschedules itself is not counted out.
    uint64_t armedInPass = 0; ///< The update pass that (re)started it, 0 outside any.
};

// `dead` retires the whole target, `updateDead` only its per-frame callback, so timers can outlive
// the update and the update can outlive the timers.
struct Scheduler::Entry {
    const void* target = nullptr;
    bool paused = false;
    bool dead = false;
    bool hasUpdate = false;
    bool updateDead = false;
    int priority = 0;
    Callback update;
    std::vector<std::unique_ptr<Timer>> timers;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::find(const void* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

Scheduler::Entry& Scheduler::findOrCreate(const void* target, bool paused) {
    if (Entry* entry = find(target)) return *entry;
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->paused = paused;
    Entry* raw = entry.get();
    m_entries.push_back(std::move(entry));
    m_byTarget[target] = raw;
    return *raw;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    Entry& entry = findOrCreate(target, paused);
    entry.update = std::move(callback);
    entry.updateDead = false;
    // With the same priority the entry keeps its place in the order and only the callback changes;
    // a new priority moves it.
    if (entry.hasUpdate && entry.priority == priority) return;
    m_updateOrder.erase(std::remove(m_updateOrder.begin(), m_updateOrder.end(), &entry), m_updateOrder.end());
    entry.hasUpdate = true;
    entry.priority = priority;
    // `upper_bound` places the entry after its equals: adding priority 0 to -1, 0, 5 gives -1, 0,
    // 0, 5 with the new one third.
    auto at = std::upper_bound(m_updateOrder.begin(), m_updateOrder.end(), priority,
                               [](int p, const Entry* e) { return p < e->priority; });
    m_updateOrder.insert(at, &entry);
}

void Scheduler::unscheduleUpdate(const void* target) {
    Entry* entry = find(target);
    if (!entry || !entry->hasUpdate) return;
    entry->hasUpdate = false;
    entry->updateDead = true;
    m_dirty = true;
    m_updateOrder.erase(std::remove(m_updateOrder.begin(), m_updateOrder.end(), entry), m_updateOrder.end());
    dropIfEmpty(*entry);
    if (!m_updating) compact();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    const Entry* entry = find(target);
    return entry && entry->hasUpdate;
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    Entry& entry = findOrCreate(target, paused);
    Timer* timer = nullptr;
    for (auto& t : entry.timers) {
        // Dead timers are passed over, so a key unscheduled and scheduled again within one pass
        // gets a new timer instead of reviving the marked one.
        if (!t->dead && t->key == key) timer = t.get();
    }
    if (!timer) timer = &newTimer(entry, key);
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->elapsed = 0;
    timer->timesExecuted = 0;
    timer->waitingForDelay = timer->delay > 0;
    // Tells `runTimers` that the timer was restarted from inside its own callback, so it neither
    // puts the old callback back nor counts the call.
    ++timer->generation;
    // `m_pass` is at least 2 during a pass, so 0 never matches and a timer armed between frames
    // runs in the next one.
    timer->armedInPass = m_updating ? m_pass : 0;
}

Scheduler::Timer& Scheduler::newTimer(Entry& entry, const std::string& key) {
    if (m_spareTimers.empty()) {
        entry.timers.push_back(std::make_unique<Timer>());
    } else {
        // Spare timers were reset by `compact`, so only the key is set here; `schedule` fills in
        // the rest.
        entry.timers.push_back(std::move(m_spareTimers.back()));
        m_spareTimers.pop_back();
    }
    Timer& timer = *entry.timers.back();
    timer.key = key;
    return timer;
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    Entry* entry = find(target);
    if (!entry) return;
    for (auto& t : entry->timers) {
        if (!t->dead && t->key == key) {
            t->dead = true;
            m_dirty = true;
        }
    }
    dropIfEmpty(*entry);
    if (!m_updating) compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    const Entry* entry = find(target);
    if (!entry) return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](const auto& t) { return !t->dead && t->key == key; });
}

// Retires the entry once it has neither an update nor a live timer. Its pause flag goes with it,
// so the next schedule for that target takes the pause state from its caller.
void Scheduler::dropIfEmpty(Entry& entry) {
    if (entry.hasUpdate) return;
    const bool anyTimer =
        std::any_of(entry.timers.begin(), entry.timers.end(), [](const auto& t) { return !t->dead; });
    if (!anyTimer) removeEntry(entry);
}

void Scheduler::removeEntry(Entry& entry) {
    m_dirty = true;
    for (auto& t : entry.timers) t->dead = true;
    if (entry.hasUpdate) {
        m_updateOrder.erase(std::remove(m_updateOrder.begin(), m_updateOrder.end(), &entry), m_updateOrder.end());
        entry.hasUpdate = false;
    }
    entry.updateDead = true;
    entry.dead = true;
    // The map forgets the target right away, although the entry stays in `m_entries` until
    // compaction. Scheduling the same address later in this pass therefore creates a separate
    // entry.
    m_byTarget.erase(entry.target);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (Entry* entry = find(target)) removeEntry(*entry);
    if (!m_updating) compact();
}

void Scheduler::unscheduleAllTimers(const void* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (auto& t : entry->timers) t->dead = true;
    m_dirty = true;
    dropIfEmpty(*entry);
    if (!m_updating) compact();
}

void Scheduler::unscheduleAll() {
    // `removeEntry` only marks entries and leaves `m_entries` alone, so this loop stays valid.
    for (auto& entry : m_entries) {
        if (!entry->dead) removeEntry(*entry);
    }
    if (!m_updating) compact();
}

void Scheduler::pauseTarget(const void* target) {
    // Without an entry there is nowhere to keep the flag, so pausing a target with no schedules
    // has no effect.
    if (Entry* entry = find(target)) entry->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    const Entry* entry = find(target);
    return entry && entry->paused;
}

void Scheduler::update(float dt) {
    ++m_pass;
    m_updating = true;
    // A copy, since updates may (un)schedule others; its buffer is kept for the next frame.
    std::vector<Entry*> updates = std::move(m_updateSnapshot);
    updates.assign(m_updateOrder.begin(), m_updateOrder.end());
    for (Entry* entry : updates) {
        // Checked just before each call, because an earlier callback in this pass may have paused
        // or unscheduled this target.
        if (entry->dead || entry->paused || entry->updateDead || !entry->hasUpdate) continue;
        // A copy, so the callback may replace or drop its own update.
        Callback callback = entry->update;
        callback(dt);
    }
    // Entries appended by callbacks lie beyond this count and wait for the next pass. Access is by
    // index because an append may reallocate the vector.
    const std::size_t entryCount = m_entries.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        Entry& entry = *m_entries[i];
        if (!entry.dead && !entry.paused) runTimers(entry, dt);
    }
    updates.clear();
    m_updateSnapshot = std::move(updates);
    m_updating = false;
    compact();
}

void Scheduler::runTimers(Entry& entry, float dt) {
    const std::size_t timerCount = entry.timers.size();
    // The entry's flags are read again for each timer, so a callback that pauses or removes its
    // own target also stops the timers after it.
    for (std::size_t i = 0; i < timerCount && !entry.dead && !entry.paused; ++i) {
        Timer* timer = entry.timers[i].get();
        // Armed by a callback of this pass: a target later in the order would
        // otherwise count this frame's time too, an earlier one would not.
        if (timer->dead || timer->armedInPass == m_pass) continue;
        timer->elapsed += dt;
        const float due = timer->waitingForDelay ? timer->delay : timer->interval;
        if (timer->elapsed < due) continue;
        const float sinceLast = timer->elapsed;
        if (timer->waitingForDelay) {
            timer->waitingForDelay = false;
            // Time beyond the delay counts toward the first interval: a delay of 1 reached at 1.25
            // leaves 0.25.
            timer->elapsed -= due;
        } else if (timer->interval > 0) {
            // At most one call per frame; a long frame keeps the phase and drops the backlog.
            timer->elapsed = std::fmod(timer->elapsed - due, timer->interval);
        } else {
            timer->elapsed = 0;
        }
        const unsigned generation = timer->generation;
        // Taken out for the call, so the callback may replace or drop itself;
        // it goes back unless it was replaced. The timer object stays put: it
        // is only erased (or reused) by compaction, after the frame.
        Callback callback = std::move(timer->callback);
        callback(sinceLast);
        if (timer->generation != generation) continue;
        timer->callback = std::move(callback);
        if (timer->dead) continue;
        ++timer->timesExecuted;
        // The count includes the call just made, so repeat 0 ends after one call and repeat 2
        // after three.
        if (timer->repeat != REPEAT_FOREVER && timer->timesExecuted > timer->repeat) {
            timer->dead = true;
            m_dirty = true;
            if (Entry* live = find(entry.target); live == &entry) dropIfEmpty(entry);
        }
    }
}

void Scheduler::compact() {
    if (!m_dirty) return;
    m_dirty = false;
    for (auto& entry : m_entries) {
        auto& timers = entry->timers;
        // `kept` marks the next slot for a live timer. With A, dead B, C, A stays, B goes to the
        // spares, C moves into the second slot and the tail is erased, which preserves calling
        // order.
        auto kept = timers.begin();
        for (auto& t : timers) {
            if (!t->dead) {
                if (&*kept != &t) *kept = std::move(t);
                ++kept;
                continue;
            }
            // Emptied now, as erasing it would, then kept for reuse.
            *t = Timer{};
            m_spareTimers.push_back(std::move(t));
        }
        timers.erase(kept, timers.end());
        if (entry->updateDead && !entry->hasUpdate) entry->update = nullptr;
    }
    // `removeEntry` has already taken these entries out of the map and the update order, so
    // neither still points at the freed memory.
    std::erase_if(m_entries, [](const auto& e) { return e->dead; });
}

} // namespace eng
