/*
 * Builds the settings panel once in init and places its parts in updateLayout, which runs again
 * with each setContentSize. A click on the switch goes through soundBtnSwitch to SoundMgr; a click
 * on the back button starts a fade whose last step removes the panel. The mask and the back button
 * hang on this node, while the title, the sound caption and the switch are children of the panel
 * picture and move and scale with it.
 */
#include "app/MainSettingPanel.h"

#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/SoundMgr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/LayerColor.h"
#include "ui/BaseButton.h"
#include "ui/BaseSprite.h"
#include "ui/BaseSwitcher.h"

namespace {

constexpr int kMaskZ = 0;
constexpr int kPanelZ = 10;
constexpr int kBtnZ = 20;
constexpr int kFadeZ = 100;

} // namespace

MainSettingPanel::MainSettingPanel() = default;

MainSettingPanel::~MainSettingPanel() = default;

MainSettingPanel* MainSettingPanel::create() { return eng::createAutoreleased<MainSettingPanel>(); }

bool MainSettingPanel::init() {
    if (!BaseNode::init()) return false;
    setPopupEnable(true);
    setCanTouch(true);
    const float best = ResolutionUtils::getBestScale();

    BaseSprite* mask = BaseSprite::create("mainBg/mainBg.jpg");
    mask->setScale(best);
    mask->setCanTouch(true);
    mask->setCover(true);
    addChild(mask, kMaskZ);
    m_mask = mask;

    BaseSprite* panel = BaseSprite::create("mainBg/mainPanelBg.png");
    panel->setScale(best);
    panel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    addChild(panel, kPanelZ);
    m_panel = panel;
    const eng::Size panelSize = panel->getContentSize();

    const LangUtils& lang = LangUtils::shared();
    m_titleSprite = BaseSprite::createWithSpriteFrameName(lang.getI18nTitle("settingsTitle"));
    if (m_titleSprite) {
        const float titleHeight = m_titleSprite->getContentSize().height;
        m_titleSprite->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        // The anchor is the middle, so half the title's height is taken off to leave its top edge
        // 14 below the panel's top: a title 40 high on a panel 600 high sits at 566.
        m_titleSprite->setPosition(panelSize.width / 2, panelSize.height - titleHeight / 2 - 14);
        panel->addChild(m_titleSprite.get());
    }
    m_soundSprite = BaseSprite::createWithSpriteFrameName(lang.getI18nTitle("sound"));
    if (m_soundSprite) {
        m_soundSprite->setAnchorPoint(eng::Vec2(0, 0.5f));
        panel->addChild(m_soundSprite.get());
    }

    m_soundSwitch = BaseSwitcher::create();
    if (!m_soundSwitch) return false;
    // The state is set before the handler is attached, so this first value cannot reach
    // soundBtnSwitch.
    m_soundSwitch->setOn(ResMgr::shared().getSoundEnable());
    m_soundSwitch->setOnClicked(this, clickDataHandler(&MainSettingPanel::soundBtnSwitch), nullptr);
    m_soundSwitch->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    panel->addChild(m_soundSwitch.get());

    m_backBtn = BaseButton::createWithSpriteFrameName("button/redRBtn.png");
    if (!m_backBtn) return false;
    m_backBtn->setLabelFrameName("button/backRBtnStr.png");
    m_backBtn->setSoundBack();
    m_backBtn->setOnClicked(this, clickHandler(&MainSettingPanel::onBackClicked));
    m_backBtn->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    addChild(m_backBtn.get(), kBtnZ);

    setClickPriority(kDefaultPriority);
    // This ends in updateLayout, which uses the switch and the back button without a null test, so
    // it must stay behind their creation.
    setContentSize(eng::Director::shared().getWinSize());
    return true;
}

void MainSettingPanel::setContentSize(const eng::Size& size) {
    BaseNode::setContentSize(size);
    updateLayout();
}

void MainSettingPanel::updateLayout() {
    if (!m_mask) return;  // still being built
    const eng::Size win = eng::Director::shared().getWinSize();
    m_mask->centerIn(this);
    m_panel->setPosition(win.width / 2, win.height / 2 + 20);
    // In the panel picture's own unscaled coordinates: a picture 680 high gives (680 - 80) * 5 / 6
    // = 500. Caption and switch share this height.
    const float rowY = (m_panel->getContentSize().height - 80) * 5 / 6;
    if (m_soundSprite) m_soundSprite->setPosition(52, rowY);
    m_soundSwitch->setPosition(460, rowY);
    const float s = ResolutionUtils::isIphone4() ? 0.7f : 0.85f;
    const eng::Size back = m_backBtn->getContentSize();
    m_backBtn->setScale(s);
    // Half the scaled size plus 4 keeps a gap of 4 to the left and bottom window edges. A button
    // 100 wide at 0.85 is centred at x = 46.5.
    m_backBtn->setPosition(back.width * s / 2 + 4, back.height * s / 2 + 4);
}

// With 108 the mask gets 108 and the two buttons 107, so the window-wide mask does not come before
// them. The null tests allow a call before init has made the children.
void MainSettingPanel::setClickPriority(int priority) {
    BaseNode::setClickPriority(priority);
    if (m_mask) m_mask->setClickPriority(priority);
    if (m_soundSwitch) m_soundSwitch->setClickPriority(priority - 1);
    if (m_backBtn) m_backBtn->setClickPriority(priority - 1);
}

void MainSettingPanel::setVisible(bool visible) {
    BaseNode::setVisible(visible);
    if (m_soundSwitch) m_soundSwitch->setVisible(visible);
}

void MainSettingPanel::soundBtnSwitch(eng::Node*, void*) {
    const bool on = m_soundSwitch->isOn();
    SoundMgr& sound = SoundMgr::shared();
    if (on == sound.getSoundOn()) return;
    // Stores the switch and flushes the player record, then starts or stops the music.
    sound.setSoundOn(on);
}

void MainSettingPanel::onBackClicked(eng::Node*) {
    // The panel stays up while it fades, so a second click can still arrive; the flag lets only
    // the first one start a fade and a removal.
    if (m_closing) return;
    m_closing = true;
    const eng::Size win = eng::Director::shared().getWinSize();
    eng::LayerColor* black = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), win.width, win.height);
    // The layer is created opaque and must start transparent, or the window would turn black at
    // once instead of fading.
    black->setOpacity(0);
    black->setAnchorPoint(eng::Vec2::ZERO);
    black->setPosition(eng::Vec2::ZERO);
    addChild(black, kFadeZ);
    black->runAction(eng::Sequence::create(eng::FadeIn::create(kCloseFadeTime),
                                           eng::CallFunc::create([this] { removeFromParent(); })));
}
