/*
 * Displays one prize as a picture with its amount below it. init() creates both widgets without a
 * prize, so it must run before setAwardInfo(), which fills them and keeps a copy of the prize for
 * getAwardInfo().
 */
#include "meta/LuckyAward.h"

#include "engine/core/Log.h"
#include "meta/LuckyBoxRules.h"
#include "meta/MetaView.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseSprite.h"
#include "ui/UiServices.h"

LuckyAward* LuckyAward::create() { return eng::createAutoreleased<LuckyAward>(); }

bool LuckyAward::init() {
    if (!BaseNode::init()) return false;
    setContentSize(eng::Size(300, 200));
    // With the middle as anchor the owner places the prize by its centre; the children use fixed
    // points inside the 300 by 200 box.
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_picture = BaseSprite::create();
    m_picture->setPosition(150, 120);
    addChild(m_picture.get());
    m_label = BaseLabelBMFont::create();
    m_label->setFntFile("fonts/mainCoinNum.fnt");
    m_label->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_label->setScale(1.4f);
    m_label->setPosition(150, 20);
    addChild(m_label.get());
    return true;
}

StageAwardInfo LuckyAward::randAward(int mode) { return LuckyBoxRules::randAward(mode); }

std::string LuckyAward::imageOf(const StageAwardInfo& award) {
    // Only a prop needs a second look, at its prop type; the other known kinds have one fixed
    // picture each.
    switch (award.getAwardType()) {
    case StageAwardInfo::Coin: return "icons/coinAward.png";
    case StageAwardInfo::Hp: return "icons/heartExchange.png";
    case StageAwardInfo::Prop: return MetaView::propImage(award.getPropType());
    case StageAwardInfo::Gem: return "icons/gemAward.png";
    default: eng::Log::printf("LuckyBox set error award type! type=%d", award.getAwardType()); return "blank.png";
    }
}

void LuckyAward::setAwardInfo(const StageAwardInfo& award) {
    m_awardInfo = award;
    m_picture->setDisplayFrameByName(imageOf(award));
    // The amount goes through numFormat() and gets the "x " prefix, so the label's font must
    // contain those characters.
    m_label->setString("x " + UiServices::numFormat(award.getAwardAmount()));
}
