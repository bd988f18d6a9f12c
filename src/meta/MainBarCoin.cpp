/*
 * Places the coin picture with its label to the right, restarts the picture's idle bounce on every
 * stage entry, and formats the count into the label.
 */
#include "meta/MainBarCoin.h"

#include "engine/core/Ref.h"
#include "engine/render/LabelBMFont.h"
#include "ui/BaseSprite.h"
#include "ui/UiServices.h"

MainBarCoin::~MainBarCoin() = default;

MainBarCoin* MainBarCoin::create() { return eng::createAutoreleased<MainBarCoin>(); }

bool MainBarCoin::init() { return initWithWidth(kWidth, "fonts/mainCoinNum.fnt"); }

void MainBarCoin::initBarHead() {
    BaseSprite* head = BaseSprite::createWithSpriteFrameName("icons/coin.png");
    placeHead(head, 6);
    // A picture 40 wide puts the label at 6 + 40 + 8 = 54; with no picture it goes to 14.
    placeLabel(6 + (head ? head->getContentSize().width : 0) + 8);
}

void MainBarCoin::onEnter() {
    enterStage();
    MainBarBase::onEnter();
    if (!m_head) return;
    m_head->stopAllActions();
    m_head->setScale(1);
    runIdleBounce(m_head.get(), 1.5f, 3.0f, eng::Vec2(1.05f, 0.9f), eng::Vec2(0.95f, 1.2f));
}

void MainBarCoin::setCoinNum(int n) {
    // The count starts at 0, so without the empty-label test a first call with 0 would leave the
    // label blank.
    if (n == m_coinNum && !m_label->getString().empty()) return;
    m_coinNum = n;
    m_label->setString(UiServices::numFormat(n));
}
