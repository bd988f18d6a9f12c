/*
 * Places the gem picture and a label after it, starts the picture's bounce afresh on every stage
 * entry, and writes the formatted count.
 */
#include "meta/MainBarGem.h"

#include "engine/core/Ref.h"
#include "engine/render/LabelBMFont.h"
#include "ui/BaseSprite.h"
#include "ui/UiServices.h"

MainBarGem::~MainBarGem() = default;

MainBarGem* MainBarGem::create() { return eng::createAutoreleased<MainBarGem>(); }

bool MainBarGem::init() { return initWithWidth(kWidth, "fonts/mainGemNum.fnt"); }

void MainBarGem::initBarHead() {
    BaseSprite* head = BaseSprite::createWithSpriteFrameName("icons/gem.png");
    placeHead(head, 6);
    // With a picture 50 wide the label goes to 6 + 50 + 8 = 64.
    placeLabel(6 + (head ? head->getContentSize().width : 0) + 8);
}

void MainBarGem::onEnter() {
    enterStage();
    MainBarBase::onEnter();
    if (!m_head) return;
    // A second entry must not add a bounce to a running one or start from a half-squashed scale.
    m_head->stopAllActions();
    m_head->setScale(1);
    runIdleBounce(m_head.get(), 1.5f, 3.0f, eng::Vec2(1.1f, 0.9f), eng::Vec2(0.9f, 1.2f));
}

void MainBarGem::setGemNum(int n) {
    if (n == m_gemNum && !m_label->getString().empty()) return;
    m_gemNum = n;
    m_label->setString(UiServices::numFormat(n));
}
