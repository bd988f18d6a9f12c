#pragma once

#include "engine/core/RefPtr.h"
#include "stage/StageAwardInfo.h"
#include "ui/BaseNode.h"

class BaseLabelBMFont;
class BaseLight;
class BaseSprite;

/// One award already credited, shown over a dark mask with a turning light;
/// a touch anywhere removes it.
class ShineAward : public BaseNode {
public:
    static constexpr int kPriority = 99;

    static ShineAward* create();
    bool init() override;
    void setAward(const StageAwardInfo& award);
    void onMaskClicked(eng::Node* sender);

    BaseSprite* getAwardSprite() const { return m_picture.get(); }
    BaseLabelBMFont* getAmountLabel() const { return m_amount.get(); }

private:
    eng::RefPtr<BaseLight> m_light;
    eng::RefPtr<BaseSprite> m_picture;
    eng::RefPtr<BaseLabelBMFont> m_amount;
};
