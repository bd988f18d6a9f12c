#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"
#include "ui/BaseSprite.h"

class MainSkillView;

/// The main screen's skill panel: the panel picture with its border and title
/// over the table of skill offers.
class MainSkillPanel : public BaseNode {
public:
    static MainSkillPanel* create();
    bool init() override;

    void reloadData();
    MainSkillView* getSkillView() const { return m_view.get(); }

protected:
    ~MainSkillPanel() override;

private:
    eng::RefPtr<BaseSprite> m_bg;
    eng::RefPtr<MainSkillView> m_view;
};
