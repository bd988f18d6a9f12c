/*
 * Lays out a fixed panel in init and fills it in for one prop at a time in activeProp. The
 * background's size becomes the panel's, and the parts are placed from its lower left corner. The
 * static describe is a plain lookup of each stage prop's facts, which activeProp applies to the
 * sprites and label that init made, so init has to succeed first. The picture comes from
 * BasePropItem instead and is set even for a type that describe does not know.
 */
#include "props/PropDspPanel.h"

#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "engine/core/Log.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "props/BasePropItem.h"
#include "props/PropItemTypes.h"
#include "ui/BaseLabel.h"
#include "ui/BaseSprite.h"

namespace {
const char* const kBackground = "mainBg/mainPanelBg.png";
const char* const kFrameImage = "guide/roleMsg.png";
const char* const kRecomFrame = "itemDspRecom.png";
const char* const kDividerFrame = "icons/lineLong2.png";
const char* const kStarOn = "gateClear/starActiveAward.png";
const char* const kStarOff = "gateClear/starNormalAward.png";
} // namespace

PropDspPanel* PropDspPanel::create()
{
    return eng::createAutoreleased<PropDspPanel>();
}

PropDspPanel::~PropDspPanel()
{
    ScreenResources::release(ScreenResources::PropDspPanel);
}

bool PropDspPanel::init()
{
    if (!BaseNode::init())
        return false;
    // Loaded before the first picture is made; the destructor has the matching release.
    ScreenResources::load(ScreenResources::PropDspPanel);
    m_bg = BaseSprite::create(kBackground);
    const eng::Size size = m_bg->getContentSize();
    setContentSize(size);
    const float w = size.width;
    const float h = size.height;
    m_bg->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_bg->setPosition(w / 2, h / 2);
    addChild(m_bg);

    m_title = BaseSprite::createWithSpriteFrameName(LangUtils::shared().getI18nTitle("itemDsp"));
    m_title->setAnchorPoint(eng::Vec2(0.5f, 1));
    m_title->setPosition(w / 2, h - 12);
    addChild(m_title, 1);

    m_propFrame = eng::Scale9Sprite::create(ResolutionUtils::getResolvePath(kFrameImage), eng::Rect(50, 50, 10, 10));
    m_propFrame->setContentSize(eng::Size(136, 144));
    m_propFrame->setAnchorPoint(eng::Vec2::ZERO);
    m_propFrame->setPosition(32, 324);
    addChild(m_propFrame, 1);
    m_propPicture = BaseSprite::create();
    m_propPicture->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The picture is a child of the frame, so this is the middle of the frame's own 136 by 144:
    // (68, 72).
    m_propPicture->setPosition(136 / 2.0f, 144 / 2.0f);
    m_propFrame->addChild(m_propPicture, 1);

    m_namePicture = BaseSprite::create();
    m_namePicture->setAnchorPoint(eng::Vec2::ZERO);
    m_namePicture->setPosition(174, 404);
    addChild(m_namePicture, 1);

    m_recom = BaseSprite::createWithSpriteFrameName(kRecomFrame);
    m_recom->setAnchorPoint(eng::Vec2::ZERO);
    m_recom->setPosition(174, 336);
    addChild(m_recom, 1);

    m_starNode = eng::Node::create();
    m_starNode->setAnchorPoint(eng::Vec2::ZERO);
    m_starNode->setPosition(344, 336);
    addChild(m_starNode, 1);
    // The stars get their frames here but their places only in activeProp; until then they all sit
    // at the node's origin.
    for (int i = 0; i < kStars; ++i) {
        m_stars[i] = eng::Sprite::createWithSpriteFrameName(kStarOff);
        m_stars[i]->setScale(kStarScale);
        m_starNode->addChild(m_stars[i]);
    }

    m_divider = eng::Sprite::createWithSpriteFrameName(kDividerFrame);
    m_divider->setAnchorPoint(eng::Vec2(0.5f, 0));
    m_divider->setPosition(w / 2, 306);
    addChild(m_divider, 1);

    // Leaves 52 free on each side: a panel 600 wide gives lines of 496. Hung from its top left
    // corner at 280, the box runs down to 40, which keeps it below the divider at 306.
    m_dspLabel = BaseLabel::create("", BaseLabel::kRegularFont, 34, eng::Size(w - 104, 240), eng::TextHAlignment::Left);
    m_dspLabel->setAnchorPoint(eng::Vec2(0, 1));
    m_dspLabel->setPosition(52, 280);
    m_dspLabel->setFontFillColor(eng::Color3B(102, 51, 6));
    addChild(m_dspLabel, 1);
    return true;
}

bool PropDspPanel::describe(int propType, std::string& textKey, std::string& namePicture, int& stars)
{
    switch (propType) {
    case GateTip: textKey = "dspGateTip"; namePicture = "itemDspTip.png"; stars = 4; return true;
    case GateRelayout: textKey = "dspGateRelayout"; namePicture = "itemDspRelayout.png"; stars = 4; return true;
    case GateBomb: textKey = "dspGateBomb"; namePicture = "itemDspBomb.png"; stars = 4; return true;
    case GateTimeFreeze:
        textKey = "dspGateTimeFreeze";
        namePicture = "itemDspTimeFreeze.png";
        stars = 5;
        return true;
    // The two strings stay as passed in; activeProp passes empty ones and takes that as the sign
    // to keep the old text and name.
    default: stars = kStars; return false;
    }
}

void PropDspPanel::activeProp(int propType)
{
    m_activeProp = propType;
    m_propPicture->setDisplayFrameByName(BasePropItem::getImgByProp(propType));
    std::string textKey;
    std::string namePicture;
    int stars = kStars;
    if (!describe(propType, textKey, namePicture, stars))
        eng::Log::printf("PropDspPanel activeProp unknown prop error!!%d", propType);
    const std::string text = textKey.empty() ? std::string() : LangUtils::shared().getText(textKey);
    // A key whose text comes back empty also leaves the label as it was.
    if (!text.empty())
        m_dspLabel->setString(text);
    if (!namePicture.empty())
        m_namePicture->setDisplayFrameByName(namePicture);
    m_litStars = stars;
    for (int i = 0; i < kStars; ++i) {
        eng::Sprite* star = m_stars[i];
        // The frame is set before the width is read, since the size follows the frame. With stars
        // at 4, indexes 0 to 3 are lit and the fifth star stays dark.
        star->setDisplayFrameByName(i < stars ? kStarOn : kStarOff);
        star->setAnchorPoint(eng::Vec2::ZERO);
        const float width = star->getContentSize().width * star->getScale();
        // With a scaled width of 40 the left edges are at 4, 48, 92, 136 and 180, a step of the
        // width plus 4.
        star->setPosition(static_cast<float>(i) * width + 4.0f * static_cast<float>(i + 1), 0);
    }
}
