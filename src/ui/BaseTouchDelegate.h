#pragma once

#include "engine/core/TouchDelegate.h"

/// The touch side of a widget: whether it takes touches, at which priority, and
/// whether a press that began on it is in progress. Registered widgets swallow
/// the touches they claim. Lower priorities see touches first; 10000 puts ordinary
/// widgets behind every dialog and mask.
class BaseTouchDelegate : public eng::TouchDelegate {
public:
    static constexpr int kDefaultClickPriority = 10000;

    virtual void setDoClick(bool doClick) { m_doClick = doClick; }
    virtual bool getDoClick() const { return m_doClick; }
    /// On: (re-)registers at the click priority. Off: unregisters. The flag is kept.
    virtual void setCanTouch(bool canTouch);
    virtual bool getCanTouch() const { return m_canTouch; }
    /// Re-registers at the new priority when registered.
    virtual void setClickPriority(int priority);
    virtual int getClickPriority() const { return m_clickPriority; }
    /// Registers again at `priority`, swallowing, whatever the flag says.
    void setPriority(int priority);

    /// A press taken away by the engine is no click.
    void ccTouchCancelled(const eng::Touch& touch) override;

protected:
    BaseTouchDelegate() = default;

    /// Leaves the dispatcher but keeps `canTouch`, so entering again restores it.
    void unregisterTouch();

    bool m_canTouch = false;
    bool m_doClick = false;
    int m_clickPriority = kDefaultClickPriority;
};
