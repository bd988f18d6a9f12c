#include "app/GamePausePanel.h"

#include "app/PlaceholderPage.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"

GamePausePanel* GamePausePanel::create() { return eng::createAutoreleased<GamePausePanel>(); }

bool GamePausePanel::init() {
    if (!BaseNode::init()) return false;
    setContentSize(eng::Director::shared().getWinSize());
    PlaceholderPage::decorate(this, "GamePausePanel");
    return true;
}

void GamePausePanel::setOnSubmit(eng::Node* target, ClickHandler ok, ClickHandler onContinue, ClickHandler quit) {
    m_target = target;
    m_okFunc = ok;
    m_continueFunc = onContinue;
    m_quitFunc = quit;
}

void GamePausePanel::onContinueClicked(eng::Node*) {
    if (m_target && m_continueFunc) (m_target->*m_continueFunc)(this);
}

void GamePausePanel::onQuitClicked(eng::Node*) {
    if (m_target && m_quitFunc) (m_target->*m_quitFunc)(this);
}
