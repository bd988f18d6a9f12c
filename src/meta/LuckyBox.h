#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

class BaseButton;
class BaseLabel;
class BaseSprite;
class LuckyAward;

/// The lucky box, full screen over the stage map: opened with 5 keys, or with
/// 5 gems when the keys are fewer. The prize is paid the moment the box is
/// opened; the animation only reveals it.
class LuckyBox : public BaseNode {
public:
    static constexpr float kShowTime = 3;

    static LuckyBox* create();
    bool init() override;

    void onOpenClicked(eng::Node* sender);
    void onBackClicked(eng::Node* sender);
    void openBox();
    void closeBox();
    void refreshKeysLabel();
    void refreshOpenBtn();

    bool isBusy() const { return m_busy; }
    BaseSprite* getBox() const { return m_box.get(); }
    LuckyAward* getAward() const { return m_award.get(); }
    BaseButton* getOpenBtn() const { return m_openBtn.get(); }
    BaseButton* getBackBtn() const { return m_backBtn.get(); }
    BaseLabel* getKeysLabel() const { return m_keysLabel.get(); }

protected:
    ~LuckyBox() override;

private:
    bool m_busy = false;
    eng::RefPtr<BaseSprite> m_box;
    eng::RefPtr<LuckyAward> m_award;
    eng::RefPtr<BaseButton> m_openBtn;
    eng::RefPtr<BaseButton> m_backBtn;
    eng::RefPtr<BaseLabel> m_keysLabel;
    eng::RefPtr<eng::Node> m_rays;
};
