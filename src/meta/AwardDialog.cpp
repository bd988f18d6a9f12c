/*
 * Shows a tip and a grid of awards on the dialog's background and pays them on OK. The setters
 * store their value and redraw the whole content through updateAwardUI, so they may be called in
 * either order. The OK click pays through AwardCredit::payAll together with the stored claim, then
 * hands over to the base dialog.
 */
#include "meta/AwardDialog.h"

#include "data/PlayerDataHooks.h"
#include "device/ResolutionUtils.h"
#include "engine/actions/Actions.h"
#include "meta/AwardCredit.h"
#include "meta/MetaView.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseSprite.h"
#include "ui/UiServices.h"

namespace {
constexpr float kCellWidth = 260;
constexpr float kColumnGap = 30;
constexpr float kRowStep = 110;
constexpr float kAreaWidth = 570;
constexpr float kAreaHeight = 325;
} // namespace

AwardDialog* AwardDialog::createWithBtn(int style) {
    auto* dialog = new AwardDialog();
    if (!dialog->initWithBtn(style)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    dialog->setVisible(true);
    return dialog;
}

void AwardDialog::setAwards(const std::vector<StageAwardInfo>& awards) {
    m_awards = awards;
    updateAwardUI();
}

void AwardDialog::setTipMsg(const std::string& text) {
    m_tipMsg = text;
    updateAwardUI();
}

void AwardDialog::updateAwardUI() {
    BaseSprite* bg = getDialogBg();
    if (!bg) return;
    // Tip and awards share one node, so removing it clears the former content before the new one
    // is drawn.
    if (m_awardNode) m_awardNode->removeFromParent();
    m_awardNode = eng::Node::create();
    bg->addChild(m_awardNode.get(), 5);
    const eng::Size size = bg->getContentSize();
    if (!m_tipMsg.empty()) {
        BaseLabel* tip = BaseLabel::create(m_tipMsg, BaseLabel::kRegularFont, 30, eng::Size(624, 310),
                                           eng::TextHAlignment::Left);
        tip->setAnchorPoint(eng::Vec2(0, 1));
        tip->setPosition(34, size.height - 114);
        tip->setFontFillColor(eng::Color3B(125, 85, 28));
        m_awardNode->addChild(tip);
    }
    const int n = static_cast<int>(m_awards.size());
    if (n == 0) return;
    const int columns = n <= 2 ? 1 : 2;
    // Rounds up, so a last, partly filled row counts: five awards in two columns give (5 + 1) / 2
    // = 3 rows.
    const int rows = (n + columns - 1) / columns;
    const float blockWidth = columns * kCellWidth + (columns - 1) * kColumnGap;
    // Centres the block in the 570 point area, itself centred on the background. Two columns are
    // 550 wide and start 10 points into the area; one column starts at 155.
    const float left = (size.width - kAreaWidth) / 2 + (kAreaWidth - blockWidth) / 2;
    const float lower = m_tipMsg.empty() ? 0 : 30;
    // Centres the rows in the area's height, counting 100 points for the last row, and moves them
    // down 30 under a tip. One row starts 112.5 points above the area's lower edge, three rows
    // 2.5, so three rows, or six awards, just fit.
    const float bottom = (size.height - kAreaHeight) / 2 + (kAreaHeight - (rows - 1) * kRowStep - 100) / 2 - lower;
    for (int i = 0; i < n; ++i) {
        const StageAwardInfo& award = m_awards[static_cast<size_t>(i)];
        // Filled row by row from the bottom row.
        const int row = i / columns;
        // With five awards the last one, index 4, gets row 2 and column 0: it stands alone at the
        // left of the top row.
        const int column = i % columns;
        const eng::Vec2 cell(left + column * (kCellWidth + kColumnGap), bottom + row * kRowStep);
        BaseSprite* light = BaseSprite::createWithSpriteFrameName("icons/minLight.png");
        light->setScale(0.55f);
        light->setPosition(cell.x + 110 - 50, cell.y + 50);
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(6, 360)));
        m_awardNode->addChild(light);
        BaseSprite* picture =
            BaseSprite::createWithSpriteFrameName(MetaView::awardImage(award.getAwardType(), award.getPropType()));
        // Anchored at its right edge, so pictures of different widths all end 40 points before the
        // amount.
        picture->setAnchorPoint(eng::Vec2(1, 0));
        picture->setPosition(cell.x + 110, cell.y);
        m_awardNode->addChild(picture, 1);
        BaseLabelBMFont* amount = BaseLabelBMFont::create();
        amount->setFntFile("fonts/mainCoinNum.fnt");
        amount->setString("x " + UiServices::numFormat(award.getAwardAmount()));
        amount->setAnchorPoint(eng::Vec2(0, 0));
        amount->setScale(1.4f);
        amount->setPosition(cell.x + 150, cell.y - 10);
        m_awardNode->addChild(amount, 1);
    }
}

void AwardDialog::onOkClicked(eng::Node* button) {
    // The base handler may close the dialog and drop its last reference while this method still
    // runs.
    eng::RefPtr<AwardDialog> keep(this);
    if (!m_paid) {
        // Set before paying, so another click, even one arriving during the payment, does not pay
        // again.
        m_paid = true;
        AwardCredit::payAll(m_awards, m_claim, "AwardDialog get unknown type!!");
        PlayerDataHooks::shared().callRefreshBarPanel(0);
    }
    BaseLandDialog::onOkClicked(button);
}
