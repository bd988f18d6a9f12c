#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

namespace eng {
class ProgressTimer;
class Scale9Sprite;
}

/// A horizontal bar in a frame that empties from full to nothing over
/// `dureTime` seconds, shrinking towards its left end, and then reports a
/// time-out once. `setProgressLength` builds it and starts it.
class BaseProgressBar : public BaseNode {
public:
    static BaseProgressBar* create();

    bool init() override;

    void setDureTime(float seconds) { m_dureTime = seconds; }
    float getDureTime() const { return m_dureTime; }
    /// Called with the bar when it runs empty; the target is not retained.
    void setOnTimeOut(eng::Node* target, ClickHandler handler);
    /// The bar becomes `length` wide and starts emptying.
    void setProgressLength(float length);
    /// Stops the bar where it is; no time-out follows.
    void stopProgress();

    eng::ProgressTimer* getProgressTimer() const { return m_progressTimer.get(); }
    eng::Scale9Sprite* getBorder() const { return m_border.get(); }

protected:
    ~BaseProgressBar() override;

private:
    void onProgressUpdate();

    float m_dureTime = 60;
    eng::RefPtr<eng::Scale9Sprite> m_border;
    eng::RefPtr<eng::ProgressTimer> m_progressTimer;
    eng::Node* m_timeOutTarget = nullptr;
    ClickHandler m_timeOutHandler = nullptr;
};
