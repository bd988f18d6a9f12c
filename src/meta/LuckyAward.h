#pragma once

#include "engine/core/RefPtr.h"
#include "stage/StageAwardInfo.h"
#include "ui/BaseNode.h"

class BaseLabelBMFont;
class BaseSprite;

/// The prize of a lucky box as shown: its picture over its amount.
class LuckyAward : public BaseNode {
public:
    static LuckyAward* create();
    bool init() override;

    /// A random prize (LuckyBoxRules::randAward); the box's own opening draws through the rules.
    static StageAwardInfo randAward(int mode);
    void setAwardInfo(const StageAwardInfo& award);
    const StageAwardInfo& getAwardInfo() const { return m_awardInfo; }
    /// The picture of a prize; an unknown kind is logged and gives "blank.png".
    static std::string imageOf(const StageAwardInfo& award);

    BaseSprite* getPicture() const { return m_picture.get(); }
    BaseLabelBMFont* getLabel() const { return m_label.get(); }

private:
    StageAwardInfo m_awardInfo;
    eng::RefPtr<BaseSprite> m_picture;
    eng::RefPtr<BaseLabelBMFont> m_label;
};
