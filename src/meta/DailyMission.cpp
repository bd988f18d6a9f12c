/*
 * Shows the daily mission in one of two modes that share one text label and one OK button. init()
 * builds the widgets with an empty text; the caller then picks the mode with dailyMissionTipShow()
 * or dailyMissionDraw(), both of which write to m_text and so need init() first. OK closes the
 * view, and in draw mode the callback handed to the closing goes on to the bonus battle.
 */
#include "meta/DailyMission.h"

#include "app/SceneMgr.h"
#include "battle/GameModes.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "engine/core/Director.h"
#include "meta/MetaView.h"
#include "props/PropItemTypes.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseSprite.h"
#include "ui/UiServices.h"

#include <cmath>
#include <cstdlib>

DailyMission* DailyMission::create() { return eng::createAutoreleased<DailyMission>(); }

DailyMission::~DailyMission() { ScreenResources::release(ScreenResources::DailyMission); }

bool DailyMission::init() {
    if (!BaseNode::init()) return false;
    ScreenResources::load(ScreenResources::DailyMission);
    MetaView::coverWindow(this);
    const eng::Size win = eng::Director::shared().getWinSize();
    MetaView::addBackground(this);

    BaseSprite* title = BaseSprite::create("mission/missionTitle.png");
    title->setAnchorPoint(eng::Vec2(0.5f, 1));
    title->setPosition(win.width / 2, win.height - 40);
    addChild(title, 1);
    BaseSprite* bonus = BaseSprite::create("mission/bonus.png");
    bonus->setPosition(win.width / 2, win.height / 2 + 80);
    addChild(bonus, 1);

    m_text = BaseLabel::create("", BaseLabel::kBoldFont, 34, eng::Size(win.width - 120, 0),
                               eng::TextHAlignment::Center);
    m_text->setFontFillColor(eng::Color3B(125, 85, 28));
    m_text->setPosition(win.width / 2, 120);
    addChild(m_text.get(), 2);

    m_okBtn = BaseButton::createWithSpriteFrameName("button/blueHBtn.png");
    m_okBtn->setLabelFrameName("button/okHBtnStr.png");
    m_okBtn->setOnClicked(this, clickHandler(&DailyMission::onOkClicked));
    m_okBtn->setClickPriority(MetaView::kViewPriority - 1);
    m_okBtn->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_okBtn->setPosition(win.width / 2, win.height / 2 - 70);
    addChild(m_okBtn.get(), 3);
    return true;
}

void DailyMission::dailyMissionTipShow() {
    m_mode = ModeTip;
    ResMgr& res = ResMgr::shared();
    const double r = static_cast<double>(lrand48()) * (1.0 / 2147483648.0);
    // lrand48 stays below 2^31, so r lies in [0, 1) and floor(3 * r) is 0, 1 or 2. With r = 0.5,
    // floor(1.5) is 1 and the target is 100000 * 1 + 200000 = 300000.
    const int target = kTargetStep * static_cast<int>(std::floor(3 * r)) + kTargetBase;
    res.setMissionNeedScores(target);
    res.setMissionTip(false);
    m_text->setString(LangUtils::shared().getText("dailyMissionTip") + UiServices::numFormat(target));
}

void DailyMission::dailyMissionDraw() {
    m_mode = ModeDraw;
    m_text->setString(LangUtils::shared().getText("dailyMissionComplete"));
}

void DailyMission::onOkClicked(eng::Node*) {
    // A second tap during the closing does nothing, so the bonus battle is not started twice.
    if (m_closing) return;
    m_closing = true;
    // The callback holds a counted reference, which keeps the view alive until the callback has
    // run and been dropped.
    eng::RefPtr<DailyMission> self(this);
    MetaView::closeWithCover(this, [self] {
        if (self->m_mode == ModeDraw) self->startBonusBattle();
    });
}

void DailyMission::startBonusBattle() {
    ResMgr& res = ResMgr::shared();
    // Without a collected mission neither the props nor the battle are set up.
    if (!res.drawDailyMission()) return;
    // Entry 8 lengthens the combo window of this one battle.
    res.setEnhanceProps({{PropItemTypes::EasyLink, 1}, {PropItemTypes::MainPropsEnd, 1}});
    SceneMgr::shared().runBattlePage(Main, Classic, false);
}
