#pragma once

namespace eng {

class Touch;

/// A receiver of targeted touches. Register it with the touch dispatcher; it is
/// unregistered by its own destructor at the latest.
class TouchDelegate {
public:
    virtual ~TouchDelegate();

    /// Answer true to claim the touch: only claimers see its moves and end.
    virtual bool ccTouchBegan(const Touch& touch) = 0;
    virtual void ccTouchMoved(const Touch& touch);
    virtual void ccTouchEnded(const Touch& touch);
    /// The touch was taken away (say, by a scene transition); no end will follow.
    virtual void ccTouchCancelled(const Touch& touch);

protected:
    TouchDelegate() = default;
    TouchDelegate(const TouchDelegate&) = default;
    TouchDelegate& operator=(const TouchDelegate&) = default;
};

} // namespace eng
