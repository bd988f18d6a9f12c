#pragma once

#include "ui/BaseNode.h"

class BaseSprite;

/// The start count-down: "ready" pops up for a second, then "go" pulses the
/// node away and the finish listener hears; then the node removes itself. A
/// silent count-down shows and plays nothing but takes the same 1.2 s.
class BattleCountDown : public BaseNode {
public:
    static constexpr float kStepDuration = 1.0f;

    BattleCountDown() = default;
    static BattleCountDown* create();
    bool init() override;

    /// Called with the count-down when it finishes; the target is not retained.
    void setOnCountFinish(eng::Node* target, ClickHandler handler);
    void setSilentMode(bool silent) { m_silent = silent; }
    bool isSilentMode() const { return m_silent; }
    void startCountDown();

    /// Act on the count-down and on its picture.
    void pause() override;
    void resume() override;

    void setContentSize(const eng::Size& size) override;
    BaseSprite* getReadyPicture() const { return m_ready; }

protected:
    ~BattleCountDown() override;

private:
    void countDown();
    void onCountFinish();

    eng::Node* m_finishTarget = nullptr;
    ClickHandler m_finishHandler = nullptr;
    bool m_silent = false;
    BaseSprite* m_ready = nullptr; ///< child
};
