#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/FontRasterizer.h"
#include "ui/BaseNode.h"

#include <string>

namespace eng {
class LabelBMFont;
}

/// A bitmap-font number with group separators that counts to a target in
/// steps every 0.0333 s, about `rollTime` seconds in all, and then tells its
/// finish handler. The widget takes the size of its text.
class BaseRollLabel : public BaseNode {
public:
    static constexpr float kStepInterval = 0.0333f;

    static BaseRollLabel* create();

    bool init() override;

    /// The start of a roll: shown at once.
    void setFromNum(int number);
    int getFromNum() const { return m_fromNum; }
    void setCurrentNum(int number);
    int getCurrentNum() const { return m_currentNum; }
    /// The target; the step is chosen so the roll takes about `rollTime`.
    void setToNum(int number);
    int getToNum() const { return m_toNum; }
    void updateLabel() { setCurrentNum(m_currentNum); }

    void setRollTime(float seconds) { m_rollTime = seconds; }
    float getRollTime() const { return m_rollTime; }
    void setBulkingStep(int step) { m_bulkingStep = step; }
    int getBulkingStep() const { return m_bulkingStep; }
    void setFntFile(const std::string& file);
    std::string getFntFile() const;
    void setAlignment(eng::TextHAlignment alignment);
    /// Called with the widget when a roll reaches its target; not retained.
    void setOnRollFinish(eng::Node* target, ClickHandler handler);

    void startRoll();
    void stopRoll();
    bool isRolling() const { return m_rolling; }
    eng::LabelBMFont* getLabel() const { return m_label.get(); }

    /// One step towards the target.
    void coinNumStep(float dt);

protected:
    ~BaseRollLabel() override;

private:
    int m_fromNum = 0;
    int m_toNum = 0;
    int m_currentNum = 0;
    int m_bulkingStep = 1;
    float m_rollTime = 0.5f;
    bool m_rolling = false;
    eng::Node* m_finishTarget = nullptr;
    ClickHandler m_finishHandler = nullptr;
    eng::RefPtr<eng::LabelBMFont> m_label;
};
