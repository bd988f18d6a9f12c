#pragma once

#include "ui/BaseLayer.h"

/// Placeholder page: shows its name until the real screen replaces it.
class GateGameOverLayer : public BaseLayer {
public:
    static GateGameOverLayer* create();
    bool init() override;
    void setPassed(bool passed) { m_passed = passed; }
    bool getPassed() const { return m_passed; }
    void setBarStars(int stars) { m_stars = stars; }
    int getBarStars() const { return m_stars; }
    void updateUILayout() {}

private:
    bool m_passed = false;
    int m_stars = 0;
};
