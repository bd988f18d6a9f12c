/*
 * Builds the sign-in page and leads on from it. init reads the number of the next award day once
 * and derives the look of all seven day buttons from it. The dialog's OK comes back to
 * onOkClicked, which draws the award if one is due and then starts the next page.
 */
#include "meta/DailyLayer.h"

#include "app/SceneMgr.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "engine/core/Director.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLandDialog.h"
#include "ui/BaseSprite.h"

#include <string>

namespace {

constexpr float kAreaWidth = 650;
constexpr float kAreaHeight = 332;
const eng::Color3B kToday(255, 255, 255);
const eng::Color3B kOther(125, 85, 28);

struct Slot {
    float x, y;
};
// Bottom centre of each day button within the 650 point area. The upper row divides the width by
// four, a step of 162.5 with the first centre at 81.25; the three lower buttons keep the step but
// start half a step further in, which centres them.
constexpr Slot kSlots[7] = {{81.25f, 172}, {243.75f, 172}, {406.25f, 172}, {568.75f, 172},
                            {162.5f, 18},  {325, 18},      {487.5f, 18}};

} // namespace

DailyLayer* DailyLayer::create() { return eng::createAutoreleased<DailyLayer>(); }

// Gives back the resources that init loads for this page.
DailyLayer::~DailyLayer() { ScreenResources::release(ScreenResources::DailyLayer); }

// With day 3 next, days 1 and 2 get the disabled image, day 3 the active one and days 4 to 7 the
// normal one.
const char* DailyLayer::dayImage(int day, int next) {
    if (day == next) return "blockButton/blockBtnActive.png";
    if (day > next) return "blockButton/blockBtnNormal.png";
    return "blockButton/blockBtnDisable.png";
}

// Days before the next one carry the sign; the others get a blank image, so makeDayButton can
// place a mark without a special case.
const char* DailyLayer::dayMark(int day, int next) { return day < next ? "blockButton/blockBtnSign.png" : "blank.png"; }

bool DailyLayer::init() {
    if (!BaseLayer::init()) return false;
    // Comes before the sprites are created, as those made from frame names need their frames
    // loaded.
    ScreenResources::load(ScreenResources::DailyLayer);
    const eng::Size win = eng::Director::shared().getWinSize();
    setContentSize(win);
    BaseSprite* bg = BaseSprite::create("loadingBg/loadingPageBg.jpg");
    bg->setScale(ResolutionUtils::getBestScale());
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg, -10);

    m_dialog = BaseLandDialog::createWithBtn(BaseLandDialog::StyleOkBtn | BaseLandDialog::StyleDialogBg);
    m_dialog->setOnSubmit(this, clickHandler(&DailyLayer::onOkClicked), nullptr);
    m_dialog->setTitleFrameName(LangUtils::shared().getI18nTitle("dailyAwardsTitle"));
    m_dialog->setAnchorPoint(eng::Vec2::ZERO);
    m_dialog->setPosition(0, 0);
    addChild(m_dialog.get(), kDialogZ);

    BaseSprite* dialogBg = m_dialog->getDialogBg();
    eng::Node* area = eng::Node::create();
    area->setContentSize(eng::Size(kAreaWidth, kAreaHeight));
    area->setAnchorPoint(eng::Vec2(0.5f, 0));
    area->setPosition(dialogBg->getContentSize().width / 2, 55);
    dialogBg->addChild(area, 10);
    const int next = ResMgr::shared().getDailyDrawDayNum();
    for (int day = 1; day <= 7; ++day) {
        BaseSprite* button = makeDayButton(day, next);
        button->setAnchorPoint(eng::Vec2(0.5f, 0));
        button->setPosition(kSlots[day - 1].x, kSlots[day - 1].y);
        area->addChild(button);
        // Day 1 goes in first, so the button of a day is found at index day - 1.
        m_days.emplace_back(button);
    }
    return true;
}

BaseSprite* DailyLayer::makeDayButton(int day, int next) {
    BaseSprite* button = BaseSprite::createWithSpriteFrameName(dayImage(day, next));
    const eng::Size size = button->getContentSize();
    const eng::Color3B& color = day == next ? kToday : kOther;

    BaseSprite* coin = BaseSprite::createWithSpriteFrameName("icons/coin.png");
    coin->setAnchorPoint(eng::Vec2(0.5f, 0));
    coin->setPosition(size.width / 2, 38);
    button->addChild(coin, 1);

    BaseSprite* mark = BaseSprite::createWithSpriteFrameName(dayMark(day, next));
    mark->setAnchorPoint(eng::Vec2(1, 1));
    // The mark's top right corner lies 18 points right of and 10 above the button's own corner, so
    // it overhangs the edge.
    mark->setPosition(size.width + 18, size.height + 10);
    button->addChild(mark, 3);

    const LangUtils& lang = LangUtils::shared();
    // The text after the number has its own key for day 1 and another for the rest, so a language
    // can word the singular differently.
    const std::string title = lang.getText("dailyAwardsMsg1") + std::to_string(day) +
                              lang.getText(day == 1 ? "dailyAwardsMsg2" : "dailyAwardsMsg2s");
    BaseLabel* dayLabel = BaseLabel::create(title, 20);
    dayLabel->setAnchorPoint(eng::Vec2(0.5f, 1));
    dayLabel->setPosition(size.width / 2, size.height - 4);
    dayLabel->setFontFillColor(color);
    button->addChild(dayLabel, 2);
    // White on the bright face of today's button needs an edge to stay readable.
    if (day == next) dayLabel->enableShadow(eng::Size(1.5f, -1.5f), 0.8f, 0);

    // The amount is looked up by the day alone, so past and coming days show theirs too.
    BaseLabel* coins = BaseLabel::create(std::to_string(ResMgr::getAwardByDayNum(day)), 24);
    coins->setAnchorPoint(eng::Vec2(0.5f, 0));
    coins->setPosition(size.width / 2, 12);
    coins->setFontFillColor(color);
    if (day == next) coins->enableShadow(eng::Size(1.5f, -1.5f), 0.8f, 0);
    button->addChild(coins, 2);
    return button;
}

void DailyLayer::onOkClicked(eng::Node*) {
    // The first click settles the page: a second one neither draws an award nor starts another
    // page change.
    if (m_drawn) return;
    m_drawn = true;
    // The page may be left without an award due (opened again the same day): then nothing is paid.
    ResMgr& res = ResMgr::shared();
    if (res.hasDailyAward()) res.drawDailyAward();
    // The page changes whether or not an award was due, and after the award has been drawn.
    if (res.isGateMode()) {
        SceneMgr::shared().runGatePage();
    } else {
        SceneMgr::shared().runMainPage(true);
    }
}
