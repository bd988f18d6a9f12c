/*
 * Builds one row of the local chart and fills it from the game history held by DBMgr. init places
 * empty labels and icons once; updateByIndex then writes a record into them whenever the table
 * needs the row, so one row object can serve many records. The rule set must be set on the row
 * before updateByIndex, because it selects the Classic or Thunder list.
 */
#include "app/MainChartLocalItem.h"

#include "battle/GameModes.h"
#include "data/DBMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "ui/UiServices.h"

namespace {

// Labels go in at order 2 and icons at 1, so text is drawn over an icon at the same spot.
eng::LabelBMFont* label(eng::Node* parent, const char* font, const eng::Vec2& anchor, const eng::Vec2& at) {
    eng::LabelBMFont* text = eng::LabelBMFont::create("", font);
    text->setAnchorPoint(anchor);
    text->setPosition(at);
    parent->addChild(text, 2);
    return text;
}

eng::Sprite* icon(eng::Node* parent, const char* frame, const eng::Vec2& at) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(at);
    parent->addChild(sprite, 1);
    return sprite;
}

} // namespace

MainChartLocalItem::~MainChartLocalItem() = default;

MainChartLocalItem* MainChartLocalItem::create() { return eng::createAutoreleased<MainChartLocalItem>(); }

bool MainChartLocalItem::init() {
    if (!MainChartItemBase::init()) return false;
    setContentSize(eng::Size(kWidth, kHeight));
    const float mid = kHeight / 2;
    m_rankBadge = icon(this, "blank.png", eng::Vec2(64, mid));
    m_rankLabel = label(this, "fonts/mainChartsRank.fnt", eng::Vec2::ANCHOR_MIDDLE, eng::Vec2(64, mid));
    m_scoreLabel = label(this, "fonts/mainChartsScore.fnt", eng::Vec2(0, 0.5f), eng::Vec2(130, mid + 22));
    m_dateLabel = label(this, "fonts/mainChartsDate.fnt", eng::Vec2(0, 0.5f), eng::Vec2(132, mid - 26));
    m_coinIcon = icon(this, "icons/coinMid.png", eng::Vec2(500, mid + 22));
    m_coinsLabel = label(this, "fonts/mainChartsCoins.fnt", eng::Vec2(0, 0.5f), eng::Vec2(526, mid + 22));
    m_clockIcon = icon(this, "icons/clockMid.png", eng::Vec2(500, mid - 24));
    m_timeLabel = label(this, "fonts/mainChartsTime.fnt", eng::Vec2(0, 0.5f), eng::Vec2(526, mid - 24));
    m_separator = icon(this, "icons/lineLong2.png", eng::Vec2(kWidth / 2, 1));
    return true;
}

void MainChartLocalItem::updateByIndex(unsigned index, bool last) {
    setIdx(index);
    m_separator->setVisible(!last);
    DBMgr::HistoryList* list = nullptr;
    if (m_gameSubMode == Classic) list = &DBMgr::shared().getGameHistoryClassic();
    if (m_gameSubMode == Thunder) list = &DBMgr::shared().getGameHistoryThunder();
    if (!list) {
        eng::Log::printf("MainChartLocalItem::updateByIndex error!! game mode=%d", m_gameSubMode);
        return;
    }
    // A row past the end of the list keeps its earlier texts, though its index and separator have
    // already changed.
    if (index >= list->size()) return;
    const GameHistoryInfoMessage& record = (*list)[index];
    // Both branches set badge and label, since a reused row may still carry the other kind of
    // rank. Index 0 gives charts/num1.png with no text; index 3 gives a blank badge and the text
    // 4.
    if (index < 3) {
        m_rankBadge->setDisplayFrameByName("charts/num" + std::to_string(index + 1) + ".png");
        m_rankLabel->setString("");
    } else {
        m_rankBadge->setDisplayFrameByName("blank.png");
        m_rankLabel->setString(std::to_string(index + 1));
    }
    m_dateLabel->setString(record.getStartDateTimeLocal());
    m_scoreLabel->setString(UiServices::numFormat(record.getScore()));
    m_coinsLabel->setString(UiServices::numFormat(record.getCoinNumPlus()));
    m_timeLabel->setString(UiServices::numFormat(record.getGameTime()) + "s");
}
