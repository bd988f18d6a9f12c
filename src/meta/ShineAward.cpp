/*
 * Builds a dark, touch-catching mask with a light, a picture and an amount label, all placed
 * around the window's centre. init creates the parts empty and setAward fills them, so it has to
 * follow create. It changes the display alone and credits nothing.
 */
#include "meta/ShineAward.h"

#include "device/ResolutionUtils.h"
#include "engine/core/Director.h"
#include "engine/render/LayerColor.h"
#include "meta/MetaView.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseLight.h"
#include "ui/BaseSprite.h"
#include "ui/UiServices.h"

ShineAward* ShineAward::create() { return eng::createAutoreleased<ShineAward>(); }

bool ShineAward::init() {
    if (!BaseNode::init()) return false;
    // Priority 99 comes before the dialogs' 100, so the touch reaches this mask first.
    MetaView::coverWindow(this, kPriority);
    setOnClicked(this, clickHandler(&ShineAward::onMaskClicked));
    const eng::Size win = eng::Director::shared().getWinSize();
    addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 170), win.width, win.height), 0);

    m_light = BaseLight::create();
    m_light->setLightCapacity(6);
    m_light->setLightImg(ResolutionUtils::getResolvePath("uiBg/baseLight.png"));
    m_light->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_light->setPosition(win.width / 2, win.height / 2);
    m_light->setScale(1.6f);
    addChild(m_light.get(), 1);
    m_light->runEffect(false);

    m_picture = BaseSprite::create();
    // Anchored by its right edge, while the amount is anchored by its left, so pictures and
    // numbers of any width keep a 20-point gap: in a window 640 wide, they meet 310 and 330.
    m_picture->setAnchorPoint(eng::Vec2(1, 0.5f));
    m_picture->setPosition(win.width / 2 - 10, win.height / 2);
    addChild(m_picture.get(), 2);

    m_amount = BaseLabelBMFont::create();
    m_amount->setFntFile("fonts/mainCoinNum.fnt");
    m_amount->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_amount->setScale(1.4f);
    m_amount->setPosition(win.width / 2 + 10, win.height / 2 - 8);
    addChild(m_amount.get(), 2);
    return true;
}

void ShineAward::setAward(const StageAwardInfo& award) {
    m_picture->setDisplayFrameByName(MetaView::awardImage(award.getAwardType(), award.getPropType()));
    m_amount->setString("x " + UiServices::numFormat(award.getAwardAmount()));
}

void ShineAward::onMaskClicked(eng::Node*) { removeFromParent(); }
