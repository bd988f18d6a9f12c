/*
 * Draws one map stage from plain fields and filters its clicks against scrolling. The setters only
 * store values, so the picture changes when updateBtn runs its steps. Picture, lock flag and
 * number sit in m_content, which runPopup scales; marker and stars hang on the button itself and
 * stay out of the pop. A press records the scroll offset, and the release compares against it to
 * tell a click from a drag.
 */
#include "app/StageButton.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/ScrollView.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseSprite.h"

#include <cmath>
#include <string>

namespace {

constexpr int kPulseTag = 0x57A6E;

/// Shows the named frame; a frame missing from the pack is logged, and the sprite keeps its picture.
bool showFrame(eng::Sprite* sprite, const std::string& name) {
    if (sprite->setDisplayFrameByName(name)) return true;
    eng::Log::printf("StageButton no sprite frame %s", name.c_str());
    return false;
}

} // namespace

StageButton* StageButton::create() { return eng::createAutoreleased<StageButton>(); }

StageButton::~StageButton() = default;

bool StageButton::init() {
    if (!BaseNode::init()) return false;
    m_content = eng::Node::create();
    m_content->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    addChild(m_content.get());

    m_stageImgName = "stageLock.png";
    m_stageImg = BaseButton::createWithSpriteFrameName(m_stageImgName);
    if (!m_stageImg) {
        eng::Log::printf("StageButton no sprite frame %s", m_stageImgName.c_str());
        return false;
    }
    // The stage button itself takes the press: the picture only shows.
    m_stageImg->setCanTouch(false);
    m_stageImg->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_content->addChild(m_stageImg.get());

    m_lockFlag = BaseSprite::create();
    m_lockFlag->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_content->addChild(m_lockFlag.get());

    m_numLabel = BaseLabelBMFont::create();
    m_numLabel->setFntFile("fonts/gateStageNum.fnt");
    m_numLabel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_content->addChild(m_numLabel.get());

    m_marker = BaseSprite::create();
    m_marker->setAnchorPoint(eng::Vec2(0.5f, 0));
    addChild(m_marker.get(), 1);

    m_stars = BaseSprite::create();
    m_stars->setAnchorPoint(eng::Vec2(0.5f, 1));
    addChild(m_stars.get(), 1);

    setCanTouch(true);
    return true;
}

// The layout step measures the stage picture, so it must follow the status step, which may swap
// that picture.
void StageButton::updateBtn() {
    updateStatusDisplay();
    updateStarDisplay();
    updateStageNumDisplay();
    updateElementVisible();
    updateLayout();
}

void StageButton::updateStatusDisplay() {
    std::string image;
    std::string marker;
    std::string lock;
    switch (m_status) {
    case Current:
        marker = "stageOnPop.png";
        image = m_boss ? "stageBoss.png" : "stageOn.png";
        break;
    case Passed: image = "stagePassed.png"; break;
    case Locked:
        image = m_boss ? "stageBoss.png" : "stageLock.png";
        if (!m_boss) lock = "stageLockFlag.png";
        break;
    default: break;
    }
    // The name is stored only once the frame was found, so a missing frame is tried and logged
    // again on the next update. An unknown status leaves the name empty and keeps the old picture.
    if (!image.empty() && image != m_stageImgName && m_stageImg->setDisplayFrameByName(image)) {
        m_stageImgName = image;
    } else if (!image.empty() && image != m_stageImgName) {
        eng::Log::printf("StageButton no sprite frame %s", image.c_str());
    }
    if (!lock.empty()) showFrame(m_lockFlag.get(), lock);

    // Acting only on a changed name lets a running pulse go on undisturbed through repeated
    // updates. The scale goes back to 1 because the pulse can be stopped anywhere in its swing.
    if (marker != m_markerName) {
        m_markerName = marker;
        m_marker->stopActionByTag(kPulseTag);
        m_marker->setScale(1);
        if (!marker.empty() && showFrame(m_marker.get(), marker)) {
            eng::Action* pulse = eng::RepeatForever::create(
                eng::Sequence::create(eng::ScaleTo::create(1.1f, 1.05f), eng::ScaleTo::create(1.6f, 0.95f)));
            pulse->setTag(kPulseTag);
            m_marker->runAction(pulse);
        }
    }
}

void StageButton::updateStarDisplay() {
    // Two stars pick "stageStar2.png"; zero has no frame, and updateElementVisible hides the
    // sprite instead.
    if (m_starCount >= 1 && m_starCount <= 3) showFrame(m_stars.get(), "stageStar" + std::to_string(m_starCount) + ".png");
}

void StageButton::updateStageNumDisplay() {
    // Stage numbers count from 0, so 14 is shown as "15". A current boss needs the empty text
    // because updateElementVisible keeps the label visible for every current stage.
    const bool blank = m_status == Locked || (m_status == Current && m_boss);
    m_numLabel->setString(blank ? "" : std::to_string(m_stageNum + 1));
}

void StageButton::updateElementVisible() {
    switch (m_status) {
    case Locked:
        m_lockFlag->setVisible(!m_boss);
        m_marker->setVisible(false);
        m_numLabel->setVisible(false);
        m_stars->setVisible(false);
        break;
    case Current:
        m_lockFlag->setVisible(false);
        m_marker->setVisible(true);
        m_numLabel->setVisible(true);
        m_stars->setVisible(false);
        break;
    case Passed:
        m_lockFlag->setVisible(false);
        m_marker->setVisible(false);
        m_numLabel->setVisible(true);
        m_stars->setVisible(m_starCount > 0);
        break;
    default: eng::Log::printf("StageButton updateElementVisible unknow status!%d", m_status); break;
    }
}

void StageButton::updateLayout() {
    // For an 80 by 100 picture the marker stands at (24, 88), the lock flag at (40, 75) and the
    // number at (36, 54). The stars are anchored at their top edge, so at y 0 they hang below the
    // picture.
    const eng::Size size = m_stageImg->getContentSize();
    const float w = size.width, h = size.height;
    setContentSize(size);
    m_content->setContentSize(size);
    m_content->setPosition(w / 2, h / 2);
    m_stageImg->setPosition(w / 2, h / 2);
    m_marker->setPosition(w / 2 - 16, h - 12);
    m_lockFlag->setPosition(w / 2, 3 * h / 4);
    m_numLabel->setPosition(w / 2 - 4, h / 2 + 4);
    m_stars->setPosition(w / 2, 0);
}

void StageButton::runPopup() {
    // With the default 0.4 seconds each leg takes 0.1. Stopping and resetting the scale first lets
    // a call in mid-pop start afresh from normal size.
    const float leg = m_popupTime * 0.25f;
    m_content->stopAllActions();
    m_content->setScale(1);
    m_content->runAction(eng::Sequence::create(eng::ScaleTo::create(leg, 1.2f, 0.9f), eng::ScaleTo::create(leg, 0.9f, 1.5f),
                                               eng::ScaleTo::create(leg, 1, 1)));
}

// Without a scroller the offset is 0 at press and release alike, so no press counts as a drag.
float StageButton::scrollOffsetY() const { return m_scroller ? m_scroller->getContentOffset().y : 0; }

bool StageButton::ccTouchBegan(const eng::Touch& touch) {
    if (!BaseNode::ccTouchBegan(touch)) return false;
    m_touchStartOffsetY = scrollOffsetY();
    return true;
}

void StageButton::ccTouchEnded(const eng::Touch& touch) {
    // A move from -200 to -198 exceeds the threshold and skips the base handler; a drift of 0.05
    // still passes as a click.
    if (std::fabs(scrollOffsetY() - m_touchStartOffsetY) > kDragThreshold) {
        m_doClick = false;
        return;
    }
    BaseNode::ccTouchEnded(touch);
}
