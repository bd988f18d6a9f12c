/*
 * Supplies the pieces result pages have in common: a darkened battle picture, a turning light,
 * buttons and fireworks. The add methods create a piece and hang it on the page at its own depth;
 * the others place or start a piece the page already has.
 */
#include "app/ResultPageParts.h"

#include "device/ResolutionUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/LayerColor.h"
#include "ui/BaseButton.h"
#include "ui/BaseFireWorks.h"
#include "ui/BaseLight.h"
#include "ui/BaseSprite.h"

namespace {
constexpr float kLightTurnTime = 10.0f;
} // namespace

// A darkAlpha of 0 leaves the picture as it is and 255 hides it behind black.
void ResultPageParts::addBackdrop(eng::Node* page, uint8_t darkAlpha) {
    const eng::Size win = eng::Director::shared().getWinSize();
    BaseSprite* background = BaseSprite::create("battleBg/battleBg.jpg");
    background->setScale(ResolutionUtils::getBestScale());
    background->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    background->setPosition(win.width / 2, win.height / 2);
    page->addChild(background, kBgZ);
    eng::LayerColor* dark = eng::LayerColor::create(eng::Color4B(0, 0, 0, darkAlpha), win.width, win.height);
    dark->setAnchorPoint(eng::Vec2::ZERO);
    dark->setPosition(eng::Vec2::ZERO);
    page->addChild(dark, kDarkZ);
}

// No position is set here, so placing the light is left to the caller.
BaseLight* ResultPageParts::addLight(eng::Node* page) {
    BaseLight* light = BaseLight::create();
    light->setLightImg(ResolutionUtils::getResolvePath("uiBg/baseLight.png"));
    light->setLightCapacity(6);
    light->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    page->addChild(light, kLightZ);
    return light;
}

BaseButton* ResultPageParts::addButton(eng::Node* page, const char* image, const char* caption) {
    BaseButton* button = BaseButton::createWithSpriteFrameName(image);
    if (!button) return nullptr;
    button->setLabelFrameName(caption);
    button->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    // A new button stays hidden until the caller shows it.
    button->setVisible(false);
    page->addChild(button, kBtnZ);
    return button;
}

void ResultPageParts::placeBackButton(BaseButton* back) {
    // The middle anchor set by addButton is assumed: half the scaled size plus 4 leaves a gap of 4
    // to the left and bottom edges.
    const float s = ResolutionUtils::isIphone4() ? 0.7f : 0.85f;
    const eng::Size size = back->getContentSize();
    back->setScale(s);
    back->setPosition(size.width * s / 2 + 4, size.height * s / 2 + 4);
}

BaseFireWorks* ResultPageParts::addFireworks(eng::Node* page) {
    BaseFireWorks* fireworks = BaseFireWorks::create();
    page->addChild(fireworks, kFireZ);
    return fireworks;
}

void ResultPageParts::startFireworks(BaseFireWorks* fireworks) {
    fireworks->setAnchorPoint(eng::Vec2::ZERO);
    fireworks->setPosition(eng::Vec2::ZERO);
    // The test keeps a repeated call from starting a second run over one already going.
    if (!fireworks->isFire()) fireworks->runFireworksRepeat();
}

void ResultPageParts::turnLight(BaseLight* light) {
    // Without this, a second call would add another rotation and double the speed of 36 degrees a
    // second. It also ends any other action on the light.
    light->stopAllActions();
    light->runAction(eng::RepeatForever::create(eng::RotateBy::create(kLightTurnTime, 360)));
}
