/*
 * Shows a short message with a title, given as text or as a picture, then lets it rise, fade and
 * remove itself. Changes to text, font or picture measure the parts again and lay them out through
 * setContentSize. showNotify picks one of three animations by style, and each ends by calling the
 * done handler and then removing the node. Opacity and colour are handed to the three parts by
 * hand, which is how a fade on the node reaches them. init has to succeed before other calls, as
 * most methods use the parts unchecked.
 */
#include "battle/screen/BattleHitShow.h"

#include "device/ResolutionUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "ui/BaseLabelBMFont.h"

#include <algorithm>

namespace {
const char* const kTitleFont = "fonts/hitShowFont35.fnt";
} // namespace

BattleHitShow* BattleHitShow::create()
{
    return eng::createAutoreleased<BattleHitShow>();
}

BattleHitShow::~BattleHitShow() = default;

bool BattleHitShow::init()
{
    if (!BaseNode::init())
        return false;
    m_titleSprite = eng::Sprite::create();
    addChild(m_titleSprite);
    m_titleLabel = BaseLabelBMFont::create();
    m_titleLabel->setAlignment(eng::TextHAlignment::Center);
    m_titleLabel->setFntFile(kTitleFont);
    addChild(m_titleLabel);
    // Gets no font here, unlike the title; setHitMsgFntFile supplies one.
    m_msgLabel = BaseLabelBMFont::create();
    m_msgLabel->setAlignment(eng::TextHAlignment::Center);
    addChild(m_msgLabel);
    updateSize();
    return true;
}

void BattleHitShow::setHitMsgTitleSprite(const std::string& frameName)
{
    m_titleSprite->setDisplayFrameByName(frameName);
    updateSize();
}

void BattleHitShow::setHitMsgTitleFrom(const std::string& imageFile)
{
    // If the image cannot be loaded, the former picture stays.
    if (eng::Texture* texture = eng::TextureCache::shared().addImage(ResolutionUtils::getResolvePath(imageFile))) {
        m_titleSprite->setTexture(texture);
        // The sprite would otherwise keep the area of its former picture, so the rectangle is set
        // to the whole new texture.
        m_titleSprite->setTextureRect(eng::Rect(eng::Vec2::ZERO, texture->getContentSize()));
    }
    updateSize();
}

void BattleHitShow::setHitMsgTitle(const std::string& text)
{
    m_titleLabel->setString(text);
    updateSize();
}

void BattleHitShow::setHitMsg(const std::string& text)
{
    m_msgLabel->setString(text);
    updateSize();
}

void BattleHitShow::setHitMsgTitleFntFile(const std::string& fntFile)
{
    m_titleLabel->setFntFile(fntFile);
    updateSize();
}

void BattleHitShow::setHitMsgFntFile(const std::string& fntFile)
{
    m_msgLabel->setFntFile(fntFile);
    updateSize();
}

void BattleHitShow::updateSize()
{
    const eng::Size title = m_titleLabel->getContentSize();
    const eng::Size picture = m_titleSprite->getContentSize();
    const eng::Size msg = m_msgLabel->getContentSize();
    // Title and picture share the upper place, so only the taller one counts. A title of 120 x 30,
    // a picture of 100 x 40 and a message of 80 x 20 give 120 x 60.
    setContentSize(eng::Size(std::max({title.width, picture.width, msg.width}),
        std::max(picture.height, title.height) + msg.height));
}

void BattleHitShow::setContentSize(const eng::Size& size)
{
    BaseNode::setContentSize(size);
    // The message label is made last in init, so once it exists the other two do as well.
    if (!m_msgLabel)
        return;
    // Title and picture hang from the top edge and the message stands on the bottom edge, all
    // centred. With the size from updateSize they meet without overlapping.
    m_titleSprite->setAnchorPoint(eng::Vec2(0.5f, 1));
    m_titleSprite->setPosition(size.width / 2, size.height);
    m_titleLabel->setAnchorPoint(eng::Vec2(0.5f, 1));
    m_titleLabel->setPosition(size.width / 2, size.height);
    m_msgLabel->setAnchorPoint(eng::Vec2(0.5f, 0));
    m_msgLabel->setPosition(size.width / 2, 0);
}

void BattleHitShow::setOnShowDone(eng::Node* target, DoneHandler handler)
{
    m_doneTarget = target;
    m_doneHandler = handler;
}

void BattleHitShow::onShowDone()
{
    // Handler and target are copied and cleared before the call, so a handler runs once per
    // setting and may set a new one from inside the call.
    eng::Node* target = m_doneTarget;
    DoneHandler handler = m_doneHandler;
    m_doneTarget = nullptr;
    m_doneHandler = nullptr;
    if (target && handler)
        (target->*handler)();
}

void BattleHitShow::showNotify()
{
    const float t = m_totalTime;
    // Half a block. Each style moves by this twice, so the message climbs one block height in all.
    const eng::Vec2 up(0, ResolutionUtils::blockHeight() / 2);
    auto done = [this] { onShowDone(); };
    switch (m_showStyle) {
    case StyleDefault:
        setScale(0.4f);
        // Three actions run side by side, for scale, movement and fade, and each lasts exactly t:
        // the scale takes 3/16 + 1/16 + 12/16, the movement 4/16 + 1/16 + 11/16.
        runAction(eng::EaseExponentialOut::create(eng::Sequence::create(eng::ScaleTo::create(3 * t / 16, 1.5f),
            eng::ScaleTo::create(t / 16, 1.3f), eng::DelayTime::create(3 * t / 4))));
        runAction(eng::Sequence::create(
            eng::MoveBy::create(t / 4, up), eng::DelayTime::create(t / 16), eng::MoveBy::create(11 * t / 16, up)));
        // Only this action ends the show. The handler is called before the node removes itself, so
        // the node is still in the tree at that time.
        runAction(eng::Sequence::create(eng::DelayTime::create(t / 2), eng::FadeOut::create(t / 2),
            eng::CallFunc::create(done), eng::RemoveSelf::create()));
        break;
    case StylePopup:
        // One single chain, in which t is a unit and not the full length: the steps add up to
        // 43/24 of t. With t = 2.4 the fade ends at 3.1 s and the handler is called at 4.3 s.
        runAction(eng::Sequence::create(eng::MoveBy::create(t / 8, up),
            eng::EaseExponentialOut::create(
                eng::Sequence::create(eng::ScaleTo::create(t / 8, 1.5f), eng::ScaleTo::create(t / 24, 1.0f))),
            eng::DelayTime::create(t / 6), eng::DelayTime::create(t / 3),
            eng::Spawn::create(eng::FadeOut::create(t / 2), eng::MoveBy::create(t / 2, up)),
            eng::DelayTime::create(t / 2), eng::CallFunc::create(done), eng::RemoveSelf::create()));
        break;
    case StylePopup2:
        setScale(0.4f);
        // This chain adds up to 4/3 of t. With t = 1.2 the message has faded at 1.4 s and the
        // handler is called at 1.6 s.
        runAction(eng::Sequence::create(
            eng::Spawn::create(eng::EaseExponentialOut::create(eng::ScaleTo::create(t / 6, 1.0f)),
                eng::MoveBy::create(t / 6, up)),
            eng::DelayTime::create(t / 6), eng::DelayTime::create(2 * t / 3),
            eng::Spawn::create(eng::FadeOut::create(t / 6), eng::MoveBy::create(t / 6, up)),
            eng::DelayTime::create(t / 6), eng::CallFunc::create(done), eng::RemoveSelf::create()));
        break;
    // Another style starts no action, so the handler is not called and the node stays.
    default: break;
    }
}

// The fades in showNotify act on this node; passing the value on makes the visible parts fade with
// it.
void BattleHitShow::setOpacity(uint8_t opacity)
{
    BaseNode::setOpacity(opacity);
    m_titleSprite->setOpacity(opacity);
    m_titleLabel->setOpacity(opacity);
    m_msgLabel->setOpacity(opacity);
}

uint8_t BattleHitShow::getOpacity() const
{
    // The parts are given the same value by setOpacity, so the title label can answer for all of
    // them. The colour getters rely on the same rule.
    return m_titleLabel->getOpacity();
}

uint8_t BattleHitShow::getDisplayedOpacity() const
{
    return m_titleLabel->getDisplayedOpacity();
}

void BattleHitShow::updateDisplayedOpacity(uint8_t parentOpacity)
{
    BaseNode::updateDisplayedOpacity(parentOpacity);
    // The parts already hold this node's opacity, so they get the parent's value and not this
    // node's displayed one, which would count the opacity twice: with 128 here under a parent at
    // 255, a part shows 128 and not 64.
    m_titleSprite->updateDisplayedOpacity(parentOpacity);
    m_titleLabel->updateDisplayedOpacity(parentOpacity);
    m_msgLabel->updateDisplayedOpacity(parentOpacity);
}

void BattleHitShow::setColor(const eng::Color3B& color)
{
    BaseNode::setColor(color);
    m_titleSprite->setColor(color);
    m_titleLabel->setColor(color);
    m_msgLabel->setColor(color);
}

const eng::Color3B& BattleHitShow::getColor() const
{
    return m_titleLabel->getColor();
}

const eng::Color3B& BattleHitShow::getDisplayedColor() const
{
    return m_titleLabel->getDisplayedColor();
}

void BattleHitShow::updateDisplayedColor(const eng::Color3B& parentColor)
{
    BaseNode::updateDisplayedColor(parentColor);
    // As with opacity, the parts carry the node's own colour already and need only the parent's.
    m_titleSprite->updateDisplayedColor(parentColor);
    m_titleLabel->updateDisplayedColor(parentColor);
    m_msgLabel->updateDisplayedColor(parentColor);
}

void BattleHitShow::setOpacityModifyRGB(bool value)
{
    BaseNode::setOpacityModifyRGB(value);
    m_titleSprite->setOpacityModifyRGB(value);
    m_titleLabel->setOpacityModifyRGB(value);
    m_msgLabel->setOpacityModifyRGB(value);
}

bool BattleHitShow::isOpacityModifyRGB() const
{
    return m_titleLabel->isOpacityModifyRGB();
}

// The switch is kept alike on the node and its parts, so a change here affects the whole message.
void BattleHitShow::setCascadeOpacityEnabled(bool enabled)
{
    BaseNode::setCascadeOpacityEnabled(enabled);
    m_titleSprite->setCascadeOpacityEnabled(enabled);
    m_titleLabel->setCascadeOpacityEnabled(enabled);
    m_msgLabel->setCascadeOpacityEnabled(enabled);
}

void BattleHitShow::setCascadeColorEnabled(bool enabled)
{
    BaseNode::setCascadeColorEnabled(enabled);
    m_titleSprite->setCascadeColorEnabled(enabled);
    m_titleLabel->setCascadeColorEnabled(enabled);
    m_msgLabel->setCascadeColorEnabled(enabled);
}
