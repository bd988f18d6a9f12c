#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

class TouchDelegate;

/// One targeted dispatcher for a single touch. Delegates are asked in priority
/// order (lower first; equal priorities in the order they were registered) when a
/// touch begins; a delegate that claims it receives its moves and its end, even
/// outside its area; a claiming delegate that swallows hides the touch from the
/// delegates after it. Delegates are not owned. Registrations made during a
/// dispatch take effect after it; a delegate removed during a dispatch is not
/// called again.
class TouchDispatcher final {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// Registering a registered delegate moves it to the new priority.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;

    /// For the host: the event is dispatched at the start of the next frame.
    /// `designPoint` is in design coordinates, y up.
    void queueTouch(Phase phase, const Vec2& designPoint, int touchId = 0);
    /// Dispatches the queued events. When `accept` is false (a scene transition
    /// runs) they are dropped and a touch in progress is cancelled.
    void dispatchQueued(bool accept);
    /// Dispatches one event at once.
    void handleTouch(Phase phase, const Vec2& designPoint, int touchId = 0);
    /// Cancels the touch in progress, if any.
    void cancelTouch();
    bool isTouchActive() const { return m_touch.has_value(); }
    /// Forgets delegates, queued events and the touch in progress without calling anyone.
    void reset();

private:
    struct Handler {
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallows = true;
        bool claimed = false;
        bool removed = false;
    };
    struct Change {
        bool add = false;
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallows = true;
    };
    struct Queued {
        Phase phase;
        Vec2 point;
        int id;
    };

    void insertHandler(TouchDelegate* delegate, int priority, bool swallows);
    void eraseHandler(TouchDelegate* delegate);
    void applyChanges();
    void deliverToClaimers(Phase phase);

    std::vector<Handler> m_handlers; ///< Sorted by priority, equal ones by registration.
    std::vector<Change> m_changes;   ///< Made during a dispatch.
    std::vector<Queued> m_queue;
    std::optional<Touch> m_touch;
    bool m_dispatching = false;
};

} // namespace eng
