/*
 * Runs the opening of a dig egg as a small state machine: idle, opening, opened. A touch on an
 * idle egg with stock starts an animation whose last step asks MainDigTimeMgr for the award, and
 * the award is shown only if one was paid. The next touch hides it and returns to idle, where the
 * stock decides whether another touch opens an egg or leaves. The award sprites are built once,
 * hidden, and reused for every opening.
 */
#include "meta/MainDigEggView.h"

#include "data/PlayerDataHooks.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/ParticleSystem.h"
#include "meta/MainDigTimeMgr.h"
#include "meta/MetaView.h"
#include "ui/BaseFloatSprite.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseLight.h"
#include "ui/BaseSprite.h"
#include "ui/UiServices.h"

namespace {
constexpr float kAwardY = 440;
constexpr float kLabelY = 350;
constexpr float kRaysY = 320;
} // namespace

MainDigEggView* MainDigEggView::create() { return eng::createAutoreleased<MainDigEggView>(); }

MainDigEggView::~MainDigEggView() { ScreenResources::release(ScreenResources::MainDigEggView); }

bool MainDigEggView::init() {
    if (!BaseNode::init()) return false;
    // Taken before the children are built and given back in the destructor, so the resources last
    // as long as the view.
    ScreenResources::load(ScreenResources::MainDigEggView);
    MetaView::coverWindow(this);
    const eng::Size win = eng::Director::shared().getWinSize();
    MetaView::addBackground(this);

    BaseSprite* base = BaseSprite::create("digBg/digBottom.png");
    base->setAnchorPoint(eng::Vec2(0.5f, 0));
    base->setPosition(win.width / 2, 0);
    addChild(base, 1);

    m_egg = BaseSprite::createWithSpriteFrameName("digEgg.png");
    m_egg->setAnchorPoint(eng::Vec2(0.5f, 0));
    // Low on its base, so the award label at height 350 clears its top on the smallest screens.
    m_egg->setPosition(win.width / 2, base->getContentSize().height * 0.4f);
    m_egg->setOnClicked(this, clickHandler(&MainDigEggView::onEggClicked));
    m_egg->setClickPriority(MetaView::kViewPriority - 1);
    m_egg->setCanTouch(true);
    addChild(m_egg.get(), 3);

    m_rays = BaseLight::create();
    m_rays->setLightCapacity(6);
    m_rays->setLightImg(ResolutionUtils::getResolvePath("uiBg/baseLight.png"));
    m_rays->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_rays->setPosition(win.width / 2, kAwardY);
    // The rays, the award and its label stay hidden until openEgg has a paid award to show.
    m_rays->setVisible(false);
    addChild(m_rays.get(), 4);

    m_award = BaseFloatSprite::create();
    m_award->setFloatConfig(eng::Vec2(0, -10), eng::Vec2(0, 6), eng::Vec2(win.width / 2, kAwardY), 0.6f, 0.6f, 0.4f);
    m_award->setPosition(win.width / 2, kAwardY);
    m_award->setVisible(false);
    addChild(m_award.get(), 5);

    m_awardLabel = BaseLabelBMFont::create();
    m_awardLabel->setFntFile("fonts/mainCoinNum.fnt");
    m_awardLabel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_awardLabel->setPosition(win.width / 2, kLabelY);
    m_awardLabel->setVisible(false);
    addChild(m_awardLabel.get(), 5);

    BaseSprite* plate = BaseSprite::create("digBg/digDescrip.png");
    plate->setAnchorPoint(eng::Vec2(0.5f, 1));
    plate->setPosition(win.width / 2, win.height - 20);
    addChild(plate, 2);
    const LangUtils& lang = LangUtils::shared();
    BaseLabel* title = BaseLabel::create(lang.getText("digPage"), 34);
    title->setBold(true);
    title->setFontFillColor(eng::Color3B(191, 90, 46));
    title->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height - 30);
    plate->addChild(title);
    // The text wraps within the plate's width less 30, which leaves 15 on either side when it is
    // centred.
    BaseLabel* tip = BaseLabel::create(lang.getText("digTipDsp"), BaseLabel::kRegularFont, 24,
                                       eng::Size(plate->getContentSize().width - 30, 0),
                                       eng::TextHAlignment::Center);
    tip->setFontFillColor(eng::Color3B(125, 85, 28));
    tip->setPosition(plate->getContentSize().width / 2, 38);
    plate->addChild(tip);
    return true;
}

// Asks the stored stock and not the view's state, so the answer also holds with no view on screen.
bool MainDigEggView::willOpenEgg() { return ResMgr::shared().getUserEggInfo().getStock() > 0; }

void MainDigEggView::onEggClicked(eng::Node*) {
    UiServices::playEffect("btnClick");
    // A touch during the animation would otherwise start a second sequence, and openEgg would run
    // twice.
    if (m_state == EggOpening) return;
    // Comes before the stock test because opening the egg has already set the stock to 0; this
    // touch has to close the award, not leave the view.
    if (m_state == EggOpened) {
        closeEgg();
        return;
    }
    if (!willOpenEgg()) {
        // Done before the view goes, since leaving may destroy this object and nothing may use it
        // afterwards.
        PlayerDataHooks::shared().callRefreshEggBtn();
        viewDisappear();
        return;
    }
    startOpening();
}

void MainDigEggView::startOpening() {
    // Set before the animation starts, so further touches are ignored from the first frame on.
    m_state = EggOpening;
    const eng::Size win = eng::Director::shared().getWinSize();
    // A particle effect that can't be created is left out; the opening doesn't depend on it.
    if (eng::ParticleSystem* rays = eng::ParticleSystem::create(ResolutionUtils::getResolvePath("particleEffect/raysEffect.plist"))) {
        rays->setPosition(win.width / 2, kRaysY);
        rays->setAutoRemoveOnFinish(true);
        addChild(rays, 2);
    }
    // The callbacks hold a reference to the view, so it can't be destroyed while they may still
    // run. The view owns the egg and the egg's action owns the view, and that circle is broken
    // when the action is released.
    eng::RefPtr<MainDigEggView> self(this);
    auto stars = eng::CallFunc::create([self, win] {
        eng::ParticleSystem* stars =
            eng::ParticleSystem::create(ResolutionUtils::getResolvePath("particleEffect/luckboxEffect.plist"));
        if (!stars) return;
        stars->setAnchorPoint(eng::Vec2(0.5f, 1));
        stars->setPosition(win.width / 2, win.height + 50);
        stars->setAutoRemoveOnFinish(true);
        self->addChild(stars, 6);
    });
    // The egg wobbles and rests for about 0.46 s, the stars burst, and the squash takes another
    // 0.235 s, so openEgg runs roughly 0.69 s after the touch. The last turn and scale bring the
    // egg back to 0 degrees and 1, ready for another opening.
    m_egg->runAction(eng::Sequence::create(
        eng::RotateTo::create(1.0f / 15, 7), eng::RotateTo::create(0.05f, -4), eng::RotateTo::create(0.04f, 0),
        eng::DelayTime::create(0.3f), stars, eng::ScaleTo::create(0.1f, 1.2f, 0.9f),
        eng::ScaleTo::create(0.075f, 0.9f, 1.2f), eng::ScaleTo::create(0.06f, 1, 1),
        eng::CallFunc::create([self] { self->openEgg(); })));
}

void MainDigEggView::openEgg() {
    // Paid before anything shows: the opened egg, the count and the award are
    // stored together, and an egg whose write failed stays to be opened.
    m_awardInfo = MainDigTimeMgr::shared().openEgg();
    // A negative type marks a cleared award, from no stock or a failed write. Back in idle, the
    // whole egg can be touched again.
    if (m_awardInfo.getAwardType() < 0) {
        m_state = EggIdle;
        return;
    }
    m_state = EggOpened;
    UiServices::playEffect("award");
    m_egg->setDisplayFrameByName("digEggBroken.png");
    m_award->setDisplayFrameByName(m_awardInfo.getAwardType() == StageAwardInfo::Gem ? "icons/gemAward.png"
                                                                                     : "icons/coinAward.png");
    m_award->setVisible(true);
    // The float runs as an action on the award, which closeEgg stops.
    m_award->runFloat();
    m_rays->setVisible(true);
    // Two endless turns at once would add up and spin the rays faster, so an earlier one is
    // stopped first.
    m_rays->stopAllActions();
    m_rays->runAction(eng::RepeatForever::create(eng::RotateBy::create(3, 360)));
    // An amount of 150 reads "x 150".
    m_awardLabel->setString("x " + UiServices::numFormat(m_awardInfo.getAwardAmount()));
    m_awardLabel->setVisible(true);
}

void MainDigEggView::closeEgg() {
    // Back in idle, the next touch looks at the stock again: it opens a new egg if one is ready
    // and otherwise leaves.
    m_state = EggIdle;
    m_egg->setDisplayFrameByName("digEgg.png");
    m_award->stopAllActions();
    m_award->setVisible(false);
    m_rays->stopAllActions();
    m_rays->setVisible(false);
    m_awardLabel->setVisible(false);
}

// Removal can drop the last reference to the view, so callers touch no member after this call.
void MainDigEggView::viewDisappear() { removeFromParent(); }
