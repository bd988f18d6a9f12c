/*
 * Lays out every part of a skill row once in init, then fills and refills the same parts in
 * updateByIndex, as the table reuses its rows. The row remembers only the offer's index and gain
 * type; prices, levels and coins are asked for anew when it is filled or clicked. Three looks are
 * chosen by visibility: locked, open with the pay button, and full without it.
 */
#include "app/MainSkillItem.h"

#include "app/MainLayer.h"
#include "app/SceneMgr.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "engine/core/Ref.h"
#include "meta/UserSkills.h"
#include "ui/UiServices.h"

namespace {

// Used for both the button's scale and its place, so the two stay in step.
constexpr float kPayScale = 0.62f;
const eng::Color3B kInk(110, 62, 22);

} // namespace

MainSkillItem::~MainSkillItem() = default;

MainSkillItem* MainSkillItem::create() { return eng::createAutoreleased<MainSkillItem>(); }

bool MainSkillItem::init() {
    if (!eng::TableViewCell::init()) return false;
    setContentSize(eng::Size(kWidth, kHeight));

    m_base = eng::Sprite::createWithSpriteFrameName("blockButton/footBg.png");
    m_base->setScale(0.75f);
    m_base->setPosition(66, 22);
    addChild(m_base.get(), 0);
    // A blank picture stands in here and for the description until updateByIndex names the real
    // frame.
    m_gain = BaseSprite::createWithSpriteFrameName("blank.png");
    m_gain->setScale(0.8f);
    m_gain->setPosition(66, 62);
    addChild(m_gain.get(), 1);

    m_levelBg = eng::Sprite::createWithSpriteFrameName("skill/skillLevBg.png");
    // Centred over the description, whose words are centred in their picture.
    m_levelBg->setPosition(136 + 380 * 0.85f / 2, 82);
    addChild(m_levelBg.get(), 1);
    m_levelLabel = BaseLabel::create("", BaseLabel::kBoldFont, 24);
    m_levelLabel->setPosition(m_levelBg->getContentSize().width / 2, m_levelBg->getContentSize().height / 2);
    m_levelBg->addChild(m_levelLabel.get());

    m_description = BaseSprite::createWithSpriteFrameName("blank.png");
    m_description->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_description->setScale(0.85f);
    m_description->setPosition(136, 38);
    addChild(m_description.get(), 1);

    m_payBtn = BaseButton::createWithSpriteFrameName("button/greenHBtn.png");
    if (!m_payBtn) return false;
    m_payBtn->setScale(kPayScale);
    m_payBtn->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    // The x is 650 - 274 * 0.62 / 2 - 8 = 557.06, so a button picture 274 wide ends 8 short of the
    // row's right edge.
    m_payBtn->setPosition(kWidth - 274 * kPayScale / 2 - 8, kHeight / 2 + 2);
    m_payBtn->setOnClicked(this, clickHandler(&MainSkillItem::onPayBtnClicked));
    // It registers when the row comes on stage, not before (see onEnter).
    m_payBtn->setCanTouch(false);
    addChild(m_payBtn.get(), 2);
    // Icon and price are placed in the button's unscaled coordinates and shrink with it: x = 52
    // shows about 32 from the button's left edge.
    const eng::Size button = m_payBtn->getContentSize();
    m_payIcon = eng::Sprite::createWithSpriteFrameName("icons/coin.png");
    m_payIcon->setPosition(52, button.height / 2 + 3);
    m_payBtn->addChild(m_payIcon.get(), 5);
    m_priceLabel = eng::LabelBMFont::create("0", "fonts/greenBtnNum.fnt");
    m_priceLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_priceLabel->setScale(1.25f);
    m_priceLabel->setPosition(84, button.height / 2 + 3);
    m_payBtn->addChild(m_priceLabel.get(), 5);

    m_lockLabel = BaseLabel::create("", BaseLabel::kBoldFont, 26);
    m_lockLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_lockLabel->setPosition(140, kHeight / 2);
    m_lockLabel->setFontFillColor(kInk);
    m_lockLabel->setVisible(false);
    addChild(m_lockLabel.get(), 1);

    m_separator = eng::Sprite::createWithSpriteFrameName("icons/lineLong2.png");
    m_separator->setPosition(kWidth / 2, 1);
    addChild(m_separator.get(), 0);
    return true;
}

// init left the button untouchable; it is switched on before the base class's onEnter runs, and
// that order should be kept.
void MainSkillItem::onEnter() {
    m_payBtn->setCanTouch(true);
    eng::TableViewCell::onEnter();
}

void MainSkillItem::updateByIndex(unsigned index, bool last) {
    m_index = index;
    setIdx(index);
    const std::vector<MainSkillInfo>& infos = ResMgr::shared().getSkillInfos();
    // An index past the offers leaves the pictures as they were; m_index already holds it, which
    // is why onPayBtnClicked tests the range again.
    if (index >= infos.size()) return;
    const MainSkillInfo& info = infos[index];
    m_gainType = info.getGainType();
    m_gain->setDisplayFrameByName(info.getGainImg());
    m_payIcon->setDisplayFrameByName(info.getPayImg());
    m_separator->setVisible(!last);

    // Stages count from 0 here and from 1 in the label. With an unlock stage of 4, a player who
    // has reached 3 sees the row locked with the number 5, and one who has reached 4 sees it open.
    const bool locked = ResMgr::shared().getMaxReachStage() < UserSkills::getUnlockStage(m_gainType);
    const bool full = UserSkills::isSkillFull(m_gainType);
    // Each visibility is set both ways, since a reused row may have shown a locked or full skill
    // before.
    m_levelBg->setVisible(!locked);
    m_description->setVisible(!locked);
    m_payBtn->setVisible(!locked && !full);
    m_lockLabel->setVisible(locked);
    if (locked) {
        const LangUtils& lang = LangUtils::shared();
        m_lockLabel->setString(lang.getText("gatePropUnlock1") + std::to_string(UserSkills::getUnlockStage(m_gainType) + 1) +
                               lang.getText("gatePropUnlock2"));
        // Level, description and price may keep the texts of an earlier offer; they are hidden
        // while the row is locked.
        return;
    }
    m_levelLabel->setString("Lv." + std::to_string(UserSkills::getSkillLevel(m_gainType)));
    std::string description;
    UserSkills::getSkillDescription(m_gainType, description);
    // An empty name has no frame to show, so the picture is then left alone.
    if (!description.empty()) m_description->setDisplayFrameByName(description);
    m_priceLabel->setString(UiServices::numFormat(UserSkills::getSkillCost(m_gainType)));
}

void MainSkillItem::onPayBtnClicked(eng::Node*) {
    // Tested at the click, as coins and level may have changed since the row was filled. Coins
    // equal to the cost are enough.
    if (ResMgr::shared().getCoinTotalNum() < UserSkills::getSkillCost(m_gainType)) return;
    if (UserSkills::isSkillFull(m_gainType)) return;
    const std::vector<MainSkillInfo>& infos = ResMgr::shared().getSkillInfos();
    if (m_index >= infos.size()) return;
    if (MainLayer* main = SceneMgr::shared().getMainPage()) {
        main->skillUp(infos[m_index]);
    } else {
        // Without a main screen the level is bought directly. This method does not redraw the row;
        // its texts change with the next updateByIndex.
        UserSkills::buySkillLevel(m_gainType);
    }
}
