#pragma once

#include "ui/BaseNotify.h"

/// A notice that pops: from 0.75 × the rest scale up to `toScale` and down to
/// `fromScale`, then stays until its show time is over and leaves its parent.
class BasePopupNotify : public BaseNotify {
public:
    static BasePopupNotify* create();

    void setDialogStyle(int style) { m_dialogStyle = style; }
    int getDialogStyle() const { return m_dialogStyle; }
    void setPopupTime(float seconds) { m_popupTime = seconds; }
    float getPopupTime() const { return m_popupTime; }
    void setFromScale(float scale) { m_fromScale = scale; }
    float getFromScale() const { return m_fromScale; }
    void setToScale(float scale) { m_toScale = scale; }
    float getToScale() const { return m_toScale; }

    /// Needs a parent (one log line otherwise, and nothing runs).
    void showNotify() override;

protected:
    ~BasePopupNotify() override;

private:
    int m_dialogStyle = 0;
    float m_popupTime = 0.2f;
    float m_fromScale = 1.0f;
    float m_toScale = 1.6f;
};
