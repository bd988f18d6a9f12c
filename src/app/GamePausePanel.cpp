/*
 * A window-sized panel with a backdrop, an optional title and two buttons, continue and quit,
 * whose clicks go to handlers supplied by the owner. setOnSubmit() stores a target and its
 * methods, and callHandler() calls them with the panel as sender. Touch order is kept apart from
 * drawing order: setClickPriority() registers the buttons ahead of the backdrop each time the
 * panel enters or its priority changes. A separate leave handler runs once, from cleanup().
 */
#include "app/GamePausePanel.h"

#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "engine/core/Director.h"
#include "ui/BaseButton.h"
#include "ui/BaseSprite.h"

namespace {

constexpr int kMaskZ = 0;
constexpr int kBgZ = 10;
constexpr int kTitleZ = 20;
constexpr int kBtnZ = 30;

// Null when the image's sprite frame is missing, which makes init() fail.
BaseButton* makeButton(const char* image, const char* caption) {
    BaseButton* button = BaseButton::createWithSpriteFrameName(image);
    if (!button) return nullptr;
    button->setLabelFrameName(caption);
    button->setSoundBack();
    button->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    return button;
}

} // namespace

GamePausePanel::GamePausePanel() = default;

GamePausePanel::~GamePausePanel() = default;

GamePausePanel* GamePausePanel::create() { return eng::createAutoreleased<GamePausePanel>(); }

bool GamePausePanel::init() {
    if (!BaseNode::init()) return false;
    setPopupEnable(true);
    setCanTouch(true);
    const eng::Size win = eng::Director::shared().getWinSize();
    setContentSize(win);

    BaseSprite* mask = BaseSprite::create("mainBg/mainBg.jpg");
    mask->setScale(ResolutionUtils::getBestScale());
    mask->centerIn(this);
    mask->setCanTouch(true);
    // The backdrop takes touches and covers, so taps beside the buttons do not reach the page
    // below.
    mask->setCover(true);
    addChild(mask, kMaskZ);
    m_mask = mask;

    BaseSprite* title = BaseSprite::createWithSpriteFrameName(LangUtils::shared().getI18nTitle("gamePauseTitle"));
    // The panel works without its title, unlike the buttons, so a missing frame is passed over.
    if (title) {
        title->setAnchorPoint(eng::Vec2(0.5f, 1));
        title->setPosition(win.width / 2, win.height - 20);
        addChild(title, kTitleZ);
        m_titleSprite = title;
    }

    const float s = ResolutionUtils::isIphone4() ? 0.7f : 0.85f;
    m_continueBtn = makeButton("button/blueRBtn.png", "button/continueBtnStr.png");
    m_quitBtn = makeButton("button/redRBtn.png", "button/quitBtnStr.png");
    if (!m_continueBtn || !m_quitBtn) return false;
    const eng::Size go = m_continueBtn->getContentSize();
    m_continueBtn->setScale(s);
    // Puts the scaled lower-left corner at (4, 4): a button of 200 by 80 at scale 0.85 is centred
    // at (89, 38).
    m_continueBtn->setPosition(go.width * s / 2 + 4, go.height * s / 2 + 4);
    m_continueBtn->setOnClicked(this, clickHandler(&GamePausePanel::onContinueClicked));
    addChild(m_continueBtn.get(), kBtnZ);
    const eng::Size quit = m_quitBtn->getContentSize();
    m_quitBtn->setScale(s);
    // Stacked above continue: with both buttons 80 high at 0.85, the centre is at 126, leaving 20
    // between them.
    m_quitBtn->setPosition(quit.width * s / 2 + 4, 1.5f * go.height * s + 24);
    m_quitBtn->setOnClicked(this, clickHandler(&GamePausePanel::onQuitClicked));
    addChild(m_quitBtn.get(), kBtnZ);

    setClickPriority(kDefaultPriority);
    return true;
}

void GamePausePanel::onEnter() {
    BaseNode::onEnter();
    // The priority is unchanged, but setClickPriority() can register in the right order only once
    // the panel is running.
    setClickPriority(getClickPriority());
    popup();
}

void GamePausePanel::cleanup() {
    BaseNode::cleanup();
    // Both fields are copied and cleared before the call, so the handler runs at most once and may
    // safely set a new one.
    eng::Node* target = m_leaveTarget;
    const ClickHandler handler = m_leaveHandler;
    m_leaveTarget = nullptr;
    m_leaveHandler = nullptr;
    if (target && handler) (target->*handler)(this);
}

void GamePausePanel::setClickPriority(int priority) {
    BaseNode::setClickPriority(priority);
    BaseNode* buttons[] = {m_continueBtn.get(), m_quitBtn.get()};
    for (BaseNode* button : buttons) {
        if (button) button->setClickPriority(priority);
    }
    if (m_mask) m_mask->setClickPriority(priority);
    // Before entering, storing the priorities is enough; onEnter() comes back here to register.
    if (!isRunning()) return;
    // Equal priorities are served in the order they registered, and entering
    // registers the backdrop (an earlier child) before the buttons: it would
    // swallow every tap meant for them. Register again, buttons first.
    for (BaseNode* button : buttons) {
        if (button && button->getCanTouch()) button->setPriority(priority);
    }
    if (m_mask && m_mask->getCanTouch()) m_mask->setPriority(priority);
    // The panel itself comes last, behind its buttons and backdrop.
    if (getCanTouch()) setPriority(priority);
}

void GamePausePanel::setVisible(bool visible) {
    BaseNode::setVisible(visible);
    // The buttons' own flags follow the panel's. They can be null here, as the panel may be shown
    // or hidden before init() has made them.
    if (m_continueBtn) m_continueBtn->setVisible(visible);
    if (m_quitBtn) m_quitBtn->setVisible(visible);
}

void GamePausePanel::popup() {
    // Only the dialog background is animated; without one there is nothing to pop up.
    if (!m_dialogBg) return;
    m_dialogBg->setPopupEnable(getPopupEnable());
    if (getPopupEnable()) m_dialogBg->popup();
}

void GamePausePanel::setDialogBg(BaseSprite* background) {
    // The old background leaves the panel before the new one is stored. Passing null just removes
    // it.
    if (m_dialogBg && m_dialogBg->getParent()) m_dialogBg->removeFromParent();
    m_dialogBg = background;
    if (background) addChild(background, kBgZ);
}

void GamePausePanel::setOnSubmit(eng::Node* target, ClickHandler ok, ClickHandler onContinue, ClickHandler onQuit) {
    m_revNode = target;
    m_okFunc = ok;
    m_continueFunc = onContinue;
    m_quitFunc = onQuit;
}

void GamePausePanel::setOnLeave(eng::Node* target, ClickHandler handler) {
    m_leaveTarget = target;
    m_leaveHandler = handler;
}

void GamePausePanel::callHandler(ClickHandler handler) {
    // The handler usually removes the panel; keep it alive until the call returns.
    eng::RefPtr<GamePausePanel> keep(this);
    // Without a target or a handler the click does nothing.
    if (m_revNode && handler) (m_revNode->*handler)(this);
}

void GamePausePanel::onContinueClicked(eng::Node*) { callHandler(m_continueFunc); }

void GamePausePanel::onQuitClicked(eng::Node*) { callHandler(m_quitFunc); }
