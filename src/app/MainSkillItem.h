#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/TableView.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseSprite.h"

/// One row of the skill panel: the skill's picture on its pedestal, its level,
/// what it improves and the button that buys the next level. A full skill
/// shows no button; a skill still locked shows the stage that unlocks it.
class MainSkillItem : public eng::TableViewCell {
public:
    static constexpr float kWidth = 650;
    static constexpr float kHeight = 114;

    static MainSkillItem* create();
    bool init() override;
    void onEnter() override;

    /// Shows offer `index` of the loaded skill offers (`last` hides the separator).
    void updateByIndex(unsigned index, bool last);
    int getGainType() const { return m_gainType; }

    /// Buys the next level through the main screen when the coins are enough
    /// and the skill is not full; otherwise nothing happens.
    void onPayBtnClicked(eng::Node* sender);

    BaseButton* getPayBtn() const { return m_payBtn.get(); }
    BaseLabel* getLevelLabel() const { return m_levelLabel.get(); }
    eng::LabelBMFont* getPriceLabel() const { return m_priceLabel.get(); }
    BaseLabel* getLockLabel() const { return m_lockLabel.get(); }
    eng::Sprite* getSeparator() const { return m_separator.get(); }

protected:
    ~MainSkillItem() override;

private:
    int m_gainType = 0;
    unsigned m_index = 0;
    eng::RefPtr<eng::Sprite> m_base;
    eng::RefPtr<BaseSprite> m_gain;
    eng::RefPtr<eng::Sprite> m_levelBg;
    eng::RefPtr<BaseLabel> m_levelLabel;
    eng::RefPtr<BaseSprite> m_description;
    eng::RefPtr<BaseButton> m_payBtn;
    eng::RefPtr<eng::Sprite> m_payIcon;
    eng::RefPtr<eng::LabelBMFont> m_priceLabel;
    eng::RefPtr<BaseLabel> m_lockLabel;
    eng::RefPtr<eng::Sprite> m_separator;
};
