/*
 * Runs the lucky box screen as a timed cycle. onOpenClicked() has LuckyBoxRules::open() pay and
 * draw first and then shakes the box; openBox() reveals the prize, and closeBox() restores the
 * closed box kShowTime seconds later. m_busy is set from a successful payment until closeBox() and
 * keeps a second opening out. Key count and button label are read from the player's data, so they
 * have to be refreshed after it changes.
 */
#include "meta/LuckyBox.h"

#include "app/SceneMgr.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/ParticleSystem.h"
#include "meta/LuckyAward.h"
#include "meta/LuckyBoxRules.h"
#include "meta/MetaView.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseShake.h"
#include "ui/BaseSprite.h"
#include "ui/UiServices.h"

namespace {
constexpr int kPriority = MetaView::kViewPriority;
}

LuckyBox* LuckyBox::create() { return eng::createAutoreleased<LuckyBox>(); }

LuckyBox::~LuckyBox() { ScreenResources::release(ScreenResources::LuckyBox); }

bool LuckyBox::init() {
    if (!BaseNode::init()) return false;
    ScreenResources::load(ScreenResources::LuckyBox);
    MetaView::coverWindow(this, kPriority);
    const eng::Size win = eng::Director::shared().getWinSize();
    const bool small = ResolutionUtils::isIphone4();
    MetaView::addBackground(this);

    m_box = BaseSprite::create("luckyBox/luckyBoxClose.png");
    m_box->setAnchorPoint(eng::Vec2(0.5f, 0));
    m_box->setPosition(win.width / 2, win.height / 2 - 130);
    addChild(m_box.get(), 2);

    m_award = LuckyAward::create();
    m_award->setPosition(win.width / 2, win.height - (small ? 204 : 270));
    // Hidden until openBox(), because setAwardInfo() fills it in before the box has opened.
    m_award->setVisible(false);
    addChild(m_award.get(), 4);

    m_keysLabel = BaseLabel::create("", 48);
    m_keysLabel->setAnchorPoint(eng::Vec2(0.5f, 1));
    m_keysLabel->setPosition(win.width / 2, win.height - (small ? 470 : 536));
    // Dark on the pale background, as the panels' texts.
    m_keysLabel->setFontFillColor(eng::Color3B(125, 85, 28));
    m_keysLabel->setBold(true);
    addChild(m_keysLabel.get(), 3);

    m_openBtn = BaseButton::createWithSpriteFrameName("button/yellowHBtn.png");
    m_openBtn->setOnClicked(this, clickHandler(&LuckyBox::onOpenClicked));
    m_openBtn->setClickPriority(kPriority - 1);
    m_openBtn->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    // The label hangs from its top edge, so its y is the top and 60 points below it count as its
    // lower end. The button goes midway between there and the screen's bottom, plus 10. On a 1136
    // point high screen without the small layout, 1136 - 536 - 60 = 540, and the button's y is 540
    // / 2 + 10 = 280.
    const float keysBottom = m_keysLabel->getPositionY() - 60;
    m_openBtn->setPosition(win.width / 2, keysBottom / 2 + 10);
    addChild(m_openBtn.get(), 5);

    m_backBtn = MetaView::addBackButton(this, this, clickHandler(&LuckyBox::onBackClicked), 4, kPriority - 1);
    refreshKeysLabel();
    refreshOpenBtn();
    return true;
}

void LuckyBox::refreshKeysLabel() {
    m_keysLabel->setString(LangUtils::shared().getText("luckyKeys") + ": " +
                           std::to_string(ResMgr::shared().getLuckyBoxKeys()) + "/" +
                           std::to_string(LuckyBoxRules::kOpenPrice));
}

void LuckyBox::refreshOpenBtn() {
    // Names the payment the next opening will take; keysEnough() is also the first test in open(),
    // so label and charge agree.
    m_openBtn->setLabelFrameName(LuckyBoxRules::keysEnough() ? "button/openHBtnStr.png" : "button/openGemHBtnStr.png");
}

void LuckyBox::onOpenClicked(eng::Node*) {
    if (m_busy) return;
    StageAwardInfo prize;
    const int paid = LuckyBoxRules::open(prize);
    // Nothing was paid, so no animation starts and m_busy stays false: the next tap may try again.
    if (paid == LuckyBoxRules::PayNone) return;
    // A gem payment leaves the keys as they were, so the key displays need no refresh then.
    if (paid == LuckyBoxRules::PayKeys) {
        SceneMgr::shared().refreshLuckyBoxBtn();
        refreshKeysLabel();
    }
    SceneMgr::shared().refreshBarPanel(0);
    m_award->setAwardInfo(prize);
    m_busy = true;

    const eng::Size win = eng::Director::shared().getWinSize();
    // The rays are optional: if the effect cannot be created, the opening goes on without them.
    // They have no fixed end here, so m_rays remembers them for closeBox().
    if (eng::ParticleSystem* rays =
            eng::ParticleSystem::create(ResolutionUtils::getResolvePath("particleEffect/raysEffect.plist"))) {
        rays->setPosition(win.width / 2, m_award->getPositionY());
        addChild(rays, 1);
        m_rays = rays;
    }
    // The actions below run after this method has returned; the reference they capture keeps the
    // view alive for them.
    eng::RefPtr<LuckyBox> self(this);
    auto stars = eng::CallFunc::create([self, win] {
        eng::ParticleSystem* stars =
            eng::ParticleSystem::create(ResolutionUtils::getResolvePath("particleEffect/luckboxEffect.plist"));
        if (!stars) return;
        stars->setAnchorPoint(eng::Vec2(0.5f, 1));
        stars->setPosition(win.width / 2, win.height + 50);
        // The stars remove themselves when finished, which is why no member tracks them.
        stars->setAutoRemoveOnFinish(true);
        self->addChild(stars, 6);
    });
    // The stars start after the shake and a 0.3 second pause. The three quick scalings then take
    // 0.1 + 0.075 + 0.06 = 0.235 seconds and end at normal size, just before openBox() swaps the
    // picture.
    m_box->runAction(eng::Sequence::create(BaseShake::create(0.6f, 16), eng::DelayTime::create(0.3f), stars,
                                           eng::ScaleTo::create(0.1f, 1.2f, 0.9f),
                                           eng::ScaleTo::create(0.075f, 0.9f, 1.2f), eng::ScaleTo::create(0.06f, 1, 1),
                                           eng::CallFunc::create([self] { self->openBox(); })));
}

void LuckyBox::openBox() {
    UiServices::playEffect("award");
    m_award->setVisible(true);
    // The payment may have used up the keys: 7 keys leave 7 - 5 = 2, and the button now has to
    // offer gems.
    refreshOpenBtn();
    m_box->setDisplayFrameFrom("luckyBox/luckyBoxOpen.png");
    eng::RefPtr<LuckyBox> self(this);
    runAction(eng::Sequence::create(eng::DelayTime::create(kShowTime),
                                    eng::CallFunc::create([self] { self->closeBox(); })));
}

void LuckyBox::closeBox() {
    m_busy = false;
    m_award->setVisible(false);
    m_box->setDisplayFrameFrom("luckyBox/luckyBoxClose.png");
    // m_rays is null when the effect could not be created. Clearing it after the removal also
    // gives up this view's reference.
    if (m_rays) {
        m_rays->removeFromParent();
        m_rays = nullptr;
    }
}

// Back also works while the box is busy. The prize was credited before the animation began, so
// leaving early costs the player nothing but the show.
void LuckyBox::onBackClicked(eng::Node*) { MetaView::closeWithCover(this); }
