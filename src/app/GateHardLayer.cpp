/*
 * Lets the player pick one of four difficulties. init builds a row for each and marks the one in
 * force; a tap on a row only moves m_selected and the check mark, and the choice takes effect when
 * the ok button hands it to StageMgr. The back button leaves without applying it. A row's index in
 * m_hardItems is its difficulty number, so the rows must be built and stored in that order.
 */
#include "app/GateHardLayer.h"

#include "app/GateLayer.h"
#include "app/SceneMgr.h"
#include "data/ResMgr.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "device/SoundMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "stage/StageMgr.h"
#include "ui/BaseButton.h"
#include "ui/BaseNode.h"
#include "ui/BaseSprite.h"

namespace {

constexpr int kHardCount = 4;
const char* const kHardImages[kHardCount] = {"hardNormal.png", "hardMedium.png", "hardHard.png", "hardCrazy.png"};

} // namespace

GateHardLayer* GateHardLayer::create() { return eng::createAutoreleased<GateHardLayer>(); }

GateHardLayer::~GateHardLayer() { ScreenResources::release(ScreenResources::GateHardLayer); }

bool GateHardLayer::init() {
    if (!BaseLayer::init()) return false;
    ScreenResources::load(ScreenResources::GateHardLayer);
    const eng::Size win = eng::Director::shared().getWinSize();
    setContentSize(win);

    if (BaseSprite* bg = BaseSprite::create("mainBg/mainBg.jpg")) {
        bg->setScale(ResolutionUtils::getBestScale());
        bg->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        bg->setPosition(win.width / 2, win.height / 2);
        bg->setCover(true);
        addChild(bg, 0);
    }

    m_okBtn = BaseButton::createWithSpriteFrameName("button/blueHBtn.png");
    if (!m_okBtn) return false;
    m_okBtn->setLabelFrameName("button/okHBtnStr.png");
    m_okBtn->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_okBtn->setPosition(win.width / 2, m_okBtn->getContentSize().height / 2 + 10);
    m_okBtn->setOnClicked(this, clickHandler(&GateHardLayer::onOkBtnClicked));
    addChild(m_okBtn.get(), 1);

    m_backBtn = BaseButton::createWithSpriteFrameName("button/redRBtn.png");
    if (!m_backBtn) return false;
    m_backBtn->setLabelFrameName("button/backRBtnStr.png");
    m_backBtn->setSoundBack();
    m_backBtn->setScale(ResolutionUtils::isIphone4() ? 0.7f : 0.85f);
    m_backBtn->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    // Read after setScale, since the scaled size is what keeps the button 4 from both edges: 100
    // wide at 0.85 gives 85, so x is 46.5.
    const eng::Size back = m_backBtn->getContentSize() * m_backBtn->getScale();
    m_backBtn->setPosition(back.width / 2 + 4, back.height / 2 + 4);
    m_backBtn->setOnClicked(this, clickHandler(&GateHardLayer::onBackBtnClicked));
    addChild(m_backBtn.get(), 1);

    if (BaseSprite* title = BaseSprite::createWithSpriteFrameName("hardTitle.png")) {
        title->setAnchorPoint(eng::Vec2(0.5f, 1));
        title->setPosition(win.width / 2, win.height - 20);
        addChild(title, 1);
    }

    const float g = ResolutionUtils::isIphone4() ? 15 : 30;
    const float h = kItemHeight;
    const float half = win.height / 2;
    // Bottom edges of the rows, top row first, h + g apart and centred on the window. Were h 100,
    // g 30 and half 480, they would be 625, 495, 365 and 235, and the block would run from 235 to
    // 725, with 480 in its middle.
    const float bottoms[kHardCount] = {half + h + 1.5f * g, half + 0.5f * g, half - h - 0.5f * g,
                                       half - 2 * h - 1.5f * g};
    for (int type = 0; type < kHardCount; ++type) {
        BaseNode* item = genHardItem(type);
        if (!item) return false;
        item->setPosition(win.width / 2, bottoms[type]);
        addChild(item, 1);
        m_hardItems.push_back(item);
    }

    m_selected = ResMgr::shared().getPlayingStageHard();
    refreshSelected();
    return true;
}

// The whole row takes the touch, and onHardItemClicked compares its sender with the rows. Missing
// pictures are skipped, and a type outside 0 to 3 is logged but still gives a row, without a name.
BaseNode* GateHardLayer::genHardItem(int hardType) {
    BaseNode* item = BaseNode::create();
    if (!item) return nullptr;
    item->setContentSize(eng::Size(kItemWidth, kItemHeight));
    item->setAnchorPoint(eng::Vec2(0.5f, 0));
    item->setOnClicked(this, clickHandler(&GateHardLayer::onHardItemClicked));
    item->setCanTouch(true);

    if (hardType >= 0 && hardType < kHardCount) {
        if (BaseSprite* name = BaseSprite::createWithSpriteFrameName(kHardImages[hardType])) {
            name->setAnchorPoint(eng::Vec2(0, 0.5f));
            name->setPosition(0, kItemHeight / 2);
            item->addChild(name);
        }
    } else {
        eng::Log::printf("GateHardLayer genHardItem error!! hardType = %d", hardType);
    }
    const eng::Vec2 boxAt(kItemWidth, kItemHeight / 2);
    if (BaseSprite* box = BaseSprite::createWithSpriteFrameName("gateClear/awardGotBottom.png")) {
        box->setAnchorPoint(eng::Vec2(1, 0.5f));
        box->setPosition(boxAt);
        item->addChild(box);
    }
    if (BaseSprite* mark = BaseSprite::createWithSpriteFrameName("gateClear/awardGot.png")) {
        mark->setAnchorPoint(eng::Vec2(1, 0.5f));
        mark->setPosition(boxAt + eng::Vec2(14, 20));
        mark->setVisible(false);
        item->addChild(mark, 1, kCheckMarkTag);
    }
    return item;
}

// Shows the mark whose index equals m_selected and hides the others, so a value outside the rows
// leaves none marked.
void GateHardLayer::refreshSelected() {
    for (std::size_t i = 0; i < m_hardItems.size(); ++i) {
        if (eng::Node* mark = m_hardItems[i]->getChildByTag(kCheckMarkTag))
            mark->setVisible(static_cast<int>(i) == m_selected);
    }
}

void GateHardLayer::onHardItemClicked(eng::Node* sender) {
    for (std::size_t i = 0; i < m_hardItems.size(); ++i) {
        if (m_hardItems[i] != sender) continue;
        SoundMgr::shared().playEffect("btnClick");
        m_selected = static_cast<int>(i);
        refreshSelected();
        return;
    }
}

// Both buttons go off first so that a second tap cannot leave twice. An unchanged choice skips
// straight to leaving. Otherwise the user info is flushed while the old difficulty is still in
// force, and the map, if there is one, is refreshed only after the switch.
void GateHardLayer::onOkBtnClicked(eng::Node*) {
    m_okBtn->setCanTouch(false);
    m_backBtn->setCanTouch(false);
    if (m_selected != ResMgr::shared().getPlayingStageHard()) {
        ResMgr::shared().flushUserInfo();
        StageMgr::shared().switchStageHard(m_selected);
        if (GateLayer* map = SceneMgr::shared().getGatePage()) map->refreshGateBtns();
    }
    leave();
}

void GateHardLayer::onBackBtnClicked(eng::Node*) {
    m_okBtn->setCanTouch(false);
    m_backBtn->setCanTouch(false);
    leave();
}

// The local reference keeps this page alive until the method returns, even when the calls below
// drop the other references to it. Both callers end with this call, so they touch no member
// afterwards.
void GateHardLayer::leave() {
    // The manager's reference goes before this page does: runGatePage pops it off the stack.
    eng::RefPtr<GateHardLayer> self(this);
    SceneMgr::shared().runGatePage();
    SceneMgr::shared().resetGateHardPage();
}
