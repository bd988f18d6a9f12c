/*
 * Counts a shown integer to a target on a scheduled tick. setToNum derives the step from the
 * distance between the number now shown and the target, so the starting number and the roll time
 * have to be set before it. startRoll then repeats coinNumStep until the two numbers agree, and
 * that tick ends the schedule and calls the finish handler.
 */
#include "ui/BaseRollLabel.h"

#include "engine/render/LabelBMFont.h"
#include "ui/UiServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

BaseRollLabel::~BaseRollLabel() = default;

BaseRollLabel* BaseRollLabel::create() { return eng::createAutoreleased<BaseRollLabel>(); }

bool BaseRollLabel::init() {
    if (!BaseNode::init()) return false;
    m_label = eng::LabelBMFont::create();
    if (!m_label) return false;
    m_label->setAnchorPoint(eng::Vec2::ZERO);
    m_label->setPosition(eng::Vec2::ZERO);
    addChild(m_label.get());
    return true;
}

void BaseRollLabel::setFromNum(int number) {
    m_fromNum = number;
    setCurrentNum(number);
}

void BaseRollLabel::setCurrentNum(int number) {
    m_currentNum = number;
    m_label->setString(UiServices::numFormat(number));
    setContentSize(m_label->getContentSize());
}

// From 0 to 1000 in 0.5 s the step is 1000 * 0.0333 / 0.5 = 66.6, rounded up to 67, which arrives
// on the 15th tick.
void BaseRollLabel::setToNum(int number) {
    m_toNum = number;
    // Taken as a double, so the difference of two far-apart ints cannot overflow.
    const double distance = std::fabs(static_cast<double>(number) - m_currentNum);
    // No roll time: the whole way in one step.
    const int step = m_rollTime > 0 ? static_cast<int>(std::ceil(distance * kStepInterval / m_rollTime))
                                    : static_cast<int>(distance);
    m_bulkingStep = number < m_currentNum ? -step : step;
}

void BaseRollLabel::setFntFile(const std::string& file) {
    m_label->setFntFile(file);
    updateLabel();
}

std::string BaseRollLabel::getFntFile() const { return m_label->getFntFile(); }

void BaseRollLabel::setAlignment(eng::TextHAlignment alignment) { m_label->setAlignment(alignment); }

void BaseRollLabel::setOnRollFinish(eng::Node* target, ClickHandler handler) {
    m_finishTarget = target;
    m_finishHandler = handler;
}

void BaseRollLabel::startRoll() {
    m_rolling = true;
    schedule(&BaseRollLabel::coinNumStep, kStepInterval);
}

void BaseRollLabel::stopRoll() {
    m_rolling = false;
    unschedule(&BaseRollLabel::coinNumStep);
}

void BaseRollLabel::coinNumStep(float) {
    // Always towards the target, at least by one: a step of the wrong sign
    // (set by hand, or left from an earlier target) would roll for ever.
    const long long step = std::max(1, std::abs(m_bulkingStep));
    if (m_currentNum < m_toNum) {
        // Widened so the sum cannot overflow near the int limits, then cut to the target: 938 + 67
        // = 1005 becomes 1000.
        setCurrentNum(static_cast<int>(std::min<long long>(static_cast<long long>(m_currentNum) + step, m_toNum)));
    } else if (m_currentNum > m_toNum) {
        setCurrentNum(static_cast<int>(std::max<long long>(static_cast<long long>(m_currentNum) - step, m_toNum)));
    }
    if (m_currentNum != m_toNum) return;
    // Stopped before the call, so a handler that starts a new roll is not undone afterwards.
    stopRoll();
    if (m_finishTarget && m_finishHandler) (m_finishTarget->*m_finishHandler)(this);
}
