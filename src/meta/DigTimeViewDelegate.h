#pragma once

/// The dig-egg count-down view, as the timer sees it: told once per whole second.
class DigTimeViewDelegate {
public:
    virtual ~DigTimeViewDelegate() = default;
    virtual void refreshDigView() = 0;
};
