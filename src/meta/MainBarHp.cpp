/*
 * Shows the lives held by ResMgr as a row of heart sprites and a text label. The row is built
 * once, and later refreshes only swap heart frames and label text, reading the record anew each
 * time. A self-renewing timer action on the bar makes a random full heart bounce, and spending a
 * life goes through the same record before the bar is redrawn.
 */
#include "meta/MainBarHp.h"

#include "data/ResMgr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "meta/MainHpTimeMgr.h"
#include "ui/UiServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr float kHeartLeft = 4;
constexpr float kHeartGap = 2;
constexpr int kFullProgress = 4;

} // namespace

MainBarHp::~MainBarHp() = default;

MainBarHp* MainBarHp::create() { return eng::createAutoreleased<MainBarHp>(); }

bool MainBarHp::init() {
    if (!initWithWidth(kWidth, "fonts/mainHeartNum.fnt")) return false;
    // The hearts are built with the empty frame, so this first refresh is what shows the real
    // lives.
    refreshHpBar(0);
    return true;
}

void MainBarHp::initBarHead() {
    m_hearts.clear();
    float x = kHeartLeft;
    for (int i = 0; i < kHearts; ++i) {
        eng::Sprite* heart = eng::Sprite::createWithSpriteFrameName(getImageByProgress(0));
        if (!heart) return;
        const eng::Size size = heart->getContentSize();
        heart->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        heart->setPosition(x + size.width / 2, kBarHeight / 2);
        addChild(heart, 2);
        m_hearts.emplace_back(heart);
        x += size.width + kHeartGap;
    }
    // After the loop x is one gap beyond the last heart, so the gap is taken back before the
    // margin of 4. Five hearts 40 wide leave x at 214 and put the label at 216.
    placeLabel(x - kHeartGap + 4);
}

void MainBarHp::onEnter() {
    enterStage();
    MainBarBase::onEnter();
    // Ends the bounce chain of an earlier entry; otherwise each entry would add one more chain.
    stopAllActions();
    // lrand48 divided by 2^31 lies in [0, 1), so the pause lasts from 1.0 s up to 1.5 s.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(1.0f + static_cast<float>(lrand48() * (1.0 / 2147483648.0)) * 0.5f),
        eng::CallFunc::create([this] { bounceOneHeart(); })));
}

// A full heart, picked at random, squashes and stretches; then the next pause.
void MainBarHp::bounceOneHeart() {
    const int full = std::min(ResMgr::shared().getHpInfo().getHpNum(), kHearts);
    // The row can be shorter than the lives when a heart sprite could not be made; then no index
    // is drawn.
    if (full > 0 && static_cast<int>(m_hearts.size()) >= full) {
        eng::Sprite* heart = m_hearts[static_cast<size_t>(lrand48() % full)].get();
        heart->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f, 0.9f),
                                               eng::ScaleTo::create(0.075f, 0.9f, 1.2f),
                                               eng::ScaleTo::create(0.06f, 1, 1)));
    }
    // The next pause is queued even when nothing bounced, so the chain survives a spell with no
    // lives.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(1.0f + static_cast<float>(lrand48() * (1.0 / 2147483648.0)) * 0.5f),
        eng::CallFunc::create([this] { bounceOneHeart(); })));
}

std::string MainBarHp::getImageByProgress(int progress) {
    if (progress < 0 || progress > kFullProgress) {
        eng::Log::printf("MainBarHp::getImageByProgress error! progress=%d", progress);
        return "";
    }
    return "icons/hp" + std::to_string(progress) + ".png";
}

std::string MainBarHp::labelText(int lives, float passedTime) {
    if (lives > MainHpTimeMgr::HpMax) return UiServices::numFormat(lives - MainHpTimeMgr::HpMax);
    if (lives == MainHpTimeMgr::HpMax) return "MAX";
    // Whole seconds are counted off, so the display changes once a second. With 75 s remaining the
    // text is "01:15".
    int remaining = MainHpTimeMgr::HpRecoverTime - static_cast<int>(std::floor(passedTime));
    // At the moment a period runs out the label starts over at the full period and doesn't show
    // "00:00".
    if (remaining <= 0) remaining = MainHpTimeMgr::HpRecoverTime;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", remaining / 60, remaining % 60);
    return text;
}

void MainBarHp::refreshHpBar(int type) {
    if (type == 0 || type == 1) refreshHeartIcons();
    if (type == 0 || type == 2) refreshHeartLabel();
}

void MainBarHp::refreshHeartIcons() {
    const UserBarHpInfo& info = ResMgr::shared().getHpInfo();
    const int lives = info.getHpNum();
    const int full = std::clamp(lives, 0, kHearts);
    for (int i = 0; i < static_cast<int>(m_hearts.size()); ++i) {
        // With 3 lives and a progress of 2 the row gets the frames 4, 4, 4, 2, 0. The clamp on the
        // progress keeps the frame name from coming back empty.
        int progress = 0;
        if (i < full) {
            progress = kFullProgress;
        } else if (i == full && lives < kHearts) {
            progress = std::clamp(info.getHpProgress(), 0, kFullProgress);
        }
        m_hearts[static_cast<size_t>(i)]->setDisplayFrameByName(getImageByProgress(progress));
    }
}

void MainBarHp::refreshHeartLabel() {
    const UserBarHpInfo& info = ResMgr::shared().getHpInfo();
    const std::string text = labelText(info.getHpNum(), info.getHpPassedTime());
    if (m_label->getString() != text) m_label->setString(text);
}

eng::Sprite* MainBarHp::cutOneHeart() {
    ResMgr& res = ResMgr::shared();
    // Read before costHp lowers the number: 3 lives give index 2, the heart that has just emptied.
    // Above five lives the cap gives index 4.
    const int before = std::min(res.getHpInfo().getHpNum(), kHearts);
    if (!res.costHp(1)) return nullptr;
    res.flushUserInfo();
    refreshHpBar(0);
    return getHeart(before - 1);
}

eng::Sprite* MainBarHp::getHeart(int index) const {
    if (index < 0 || index >= static_cast<int>(m_hearts.size())) return nullptr;
    return m_hearts[static_cast<size_t>(index)].get();
}
