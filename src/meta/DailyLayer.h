#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseLayer.h"

#include <vector>

class BaseLabel;
class BaseLandDialog;
class BaseSprite;

/// The daily sign-in page: the seven days of the ladder in a dialog; OK pays
/// today's award and goes on to the stage map or the main screen.
class DailyLayer : public BaseLayer {
public:
    static constexpr int kDialogZ = 300;

    static DailyLayer* create();
    bool init() override;

    void onOkClicked(eng::Node* sender);

    BaseLandDialog* getDialog() const { return m_dialog.get(); }
    /// The day buttons, day 1 first.
    const std::vector<eng::RefPtr<BaseSprite>>& getDayButtons() const { return m_days; }
    /// The image a day button shows for day `day` when the next award is day `next`.
    static const char* dayImage(int day, int next);
    static const char* dayMark(int day, int next);

protected:
    ~DailyLayer() override;

private:
    BaseSprite* makeDayButton(int day, int next);

    eng::RefPtr<BaseLandDialog> m_dialog;
    std::vector<eng::RefPtr<BaseSprite>> m_days;
    bool m_drawn = false;
};
