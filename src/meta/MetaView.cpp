/*
 * Shared building blocks for full-screen views: a touch-catching window, a background, a back
 * button and a fading exit, plus picture names and time text. The layout helpers work in the
 * view's own coordinates, with the view taken to be as large as the window. Closing is delayed:
 * the view stays in the tree until the fade has ended.
 */
#include "meta/MetaView.h"

#include "device/ResolutionUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/LayerColor.h"
#include "stage/StageAwardInfo.h"
#include "ui/BaseButton.h"
#include "ui/BaseNode.h"
#include "ui/BaseSprite.h"

#include <cstdio>

namespace {
constexpr int kCoverZ = 1000;
constexpr float kCoverTime = 0.4f;
}

void MetaView::coverWindow(BaseNode* view, int priority) {
    view->setContentSize(eng::Director::shared().getWinSize());
    view->setClickPriority(priority);
    view->setCanTouch(true);
}

BaseSprite* MetaView::addBackground(eng::Node* view, const std::string& image) {
    BaseSprite* bg = BaseSprite::create(image);
    if (!bg) return nullptr;
    bg->setScale(ResolutionUtils::getBestScale());
    const eng::Size win = eng::Director::shared().getWinSize();
    bg->setPosition(win.width / 2, win.height / 2);
    view->addChild(bg, -10);
    return bg;
}

BaseButton* MetaView::addBackButton(eng::Node* view, eng::Node* target, ClickHandler handler, float inset,
                                    int priority) {
    BaseButton* back = BaseButton::createWithSpriteFrameName("button/redRBtn.png");
    if (!back) return nullptr;
    back->setLabelFrameName("button/backRBtnStr.png");
    back->setSoundBack();
    back->setOnClicked(target, handler);
    const float s = ResolutionUtils::isIphone4() ? 0.7f : 0.85f;
    back->setScale(s);
    back->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    const eng::Size size = back->getContentSize();
    // The position is that of the button's centre, so half the scaled size is added to the inset.
    // A button 100 wide at 0.85 with inset 4 sits at x 46.5, its left edge at 4.
    back->setPosition(size.width * s / 2 + inset, size.height * s / 2 + inset);
    back->setClickPriority(priority);
    back->setCanTouch(true);
    view->addChild(back, 50);
    return back;
}

void MetaView::closeWithCover(eng::Node* view, std::function<void()> done) {
    if (!view) return;
    const eng::Size win = eng::Director::shared().getWinSize();
    eng::LayerColor* cover = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), win.width, win.height);
    // Starts transparent, since the colour above is opaque and would show black before the fade
    // begins.
    cover->setOpacity(0);
    // Drawn in window coordinates whatever the view's own placement.
    cover->setPosition(view->convertToNodeSpace(eng::Vec2::ZERO));
    view->addChild(cover, kCoverZ);
    // Keeps the view alive until the action has run, even if `done` takes it out of its parent;
    // `done` runs first, while the view still exists.
    eng::RefPtr<eng::Node> keep(view);
    cover->runAction(eng::Sequence::create(eng::FadeIn::create(kCoverTime), eng::CallFunc::create([keep, done] {
        if (done) done();
        keep->removeFromParent();
    })));
}

std::string MetaView::propImage(int propType) {
    // Indexed by prop type, so the order is fixed. Type 8 has no picture, and types 9 and 11 share
    // those of 0 and 2.
    static const char* const kPictures[] = {
        "propchoose/qucikTip.png", "propchoose/delayTimeMore.png", "propchoose/bombMore.png",
        "propchoose/coinsMore.png", "propchoose/4in1.png", "propchoose/totalTimeMore.png",
        "propchoose/propsMore.png", "propchoose/easyLink.png", nullptr,
        "propchoose/qucikTip.png", "propchoose/relayout.png", "propchoose/bombMore.png",
        "propchoose/timeFreeze.png"};
    // The range is tested before the table is read; 12 is its last index, and a new entry has to
    // raise this bound too.
    if (propType < 0 || propType > 12 || !kPictures[propType]) {
        eng::Log::printf("GateGameOverLayer::getImgByProp get error prop!!%d", propType);
        return "blank.png";
    }
    return kPictures[propType];
}

std::string MetaView::awardImage(int awardType, int propType) {
    switch (awardType) {
    case StageAwardInfo::Coin: return "icons/coinIcon.png";
    case StageAwardInfo::Hp: return "icons/heartIcon.png";
    case StageAwardInfo::Gem: return "icons/gemIcon.png";
    // propType matters for this kind alone; the others ignore it.
    case StageAwardInfo::Prop: return propImage(propType);
    default: eng::Log::printf("BasePropItem::getImgByAwardType get error award!!%d", awardType); return "blank.png";
    }
}

std::string MetaView::minutesSeconds(int seconds) {
    // Negative time shows as 00:00. Minutes are not folded into hours: 75 gives 01:15 and 3725
    // gives 62:05.
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}
