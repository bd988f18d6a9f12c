/*
 * Builds the result screen of one stage attempt, plays its animations and pays the star awards.
 * The caller sets the pass flag and the star band, then calls updateUILayout, which fixes the star
 * counts, schedules the timed steps and pays at once through countAchieve. Both values must be in
 * place before that call, because it acts only once, and the flag also before the layer enters its
 * scene, because the fireworks and the sound read it there. The animations show m_activeStars and
 * m_tickStars and do not change what is paid.
 */
#include "app/GateGameOverLayer.h"

#include "app/GateLayer.h"
#include "app/ResultPageParts.h"
#include "app/SceneMgr.h"
#include "data/DBMgr.h"
#include "data/PlayerPayment.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ResourceCache.h"
#include "device/ScreenResources.h"
#include "device/SoundMgr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Scale9Sprite.h"
#include "stage/StageAwardInfo.h"
#include "stage/StageMgr.h"
#include "ui/BaseButton.h"
#include "ui/BaseFireWorks.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseLight.h"
#include "ui/BaseShake.h"
#include "ui/BaseSprite.h"

#include <algorithm>

namespace {

constexpr int kContentZ = 10;
constexpr int kFlyingZ = 20;
constexpr uint8_t kDarkAlpha = 40;
constexpr float kStarStep = 0.8f;     ///< between two stars flying in
constexpr float kStarFlyTime = 0.4f;
constexpr float kTickStep = 0.3f;     ///< between two check marks
// With n stars the last one lands at 0.8n - 0.4 seconds and the ticks are started at 0.7n, so for
// one to three stars the ticks come after the landing: for 3 stars, 2.1 against 2.0. A change to
// one of these times must keep that order.
constexpr float kTicksAfterStar = 0.7f;

const eng::Vec2 kRowOffsets[3] = {{0, 22}, {0, -85}, {0, -190}};
const char* const kRowIcons[3] = {"icons/coin.png", "icons/coin.png", "icons/gem.png"};
const char* const kRowTexts[3] = {"100", "200", "1"};

/// The award of one band: type and amount.
struct BandAward {
    int type;
    int amount;
};

/// The playing stage's record; a stage not yet open (reached straight from the
/// command line) has none and counts as open with no stars.
StageRecord playingRecord() {
    // The record is returned by value, so a caller that changes it has changed a copy;
    // countAchieve hands its copy back through updateGateRecord.
    StageMgr& stages = StageMgr::shared();
    const int k = stages.getPlayingStageNum();
    if (k >= 0 && k < stages.getStageRecordMax()) return stages.getStageRecord(k);
    StageRecord record;
    record.setStageNum(k);
    return record;
}

BandAward bandAward(const StageHardInfo& hard, int band) {
    switch (band) {
    case 3: return {hard.getAwardType3(), hard.getAwardAmount3()};
    case 2: return {hard.getAwardType2(), hard.getAwardAmount2()};
    default: return {hard.getAwardType1(), hard.getAwardAmount1()};
    }
}

} // namespace

GateGameOverLayer::GateGameOverLayer() = default;

GateGameOverLayer::~GateGameOverLayer() { ScreenResources::release(ScreenResources::GateGameOverLayer); }

GateGameOverLayer* GateGameOverLayer::create() { return eng::createAutoreleased<GateGameOverLayer>(); }

bool GateGameOverLayer::init() {
    if (!BaseLayer::init()) return false;
    ScreenResources::load(ScreenResources::GateGameOverLayer);
    const eng::Size win = eng::Director::shared().getWinSize();
    setContentSize(win);

    ResultPageParts::addBackdrop(this, kDarkAlpha);
    m_light = ResultPageParts::addLight(this);
    m_light->setPosition(win.width / 2, win.height / 2 + 50);

    const LangUtils& lang = LangUtils::shared();
    m_titleLabel = BaseLabelBMFont::create();
    m_titleLabel->setFntFile(lang.getI18nFont("fonts/gateOverTitle"));
    // Stage numbers count from 0, so stage 0 is titled with a 1.
    m_titleLabel->setString(lang.getText("stage") + " " + std::to_string(StageMgr::shared().getPlayingStageNum() + 1));
    m_titleLabel->setAnchorPoint(eng::Vec2(0, 1));
    m_titleLabel->setPosition(10, win.height - 16);
    m_titleLabel->setScale(1.2f);
    addChild(m_titleLabel.get(), kContentZ);

    m_starsNode = eng::Node::create();
    float starWidth = 0;
    float starHeight = 0;
    for (int i = 0; i < 3; ++i) {
        m_stars[i] = BaseSprite::createWithSpriteFrameName("gateClear/starNormal.png");
        if (!m_stars[i]) return false;
        starWidth = m_stars[i]->getContentSize().width;
        starHeight = m_stars[i]->getContentSize().height;
        m_stars[i]->setAnchorPoint(eng::Vec2::ZERO);
        // Gaps of 24 lie before, between and after the stars: at a width of 100 they start at 24,
        // 148 and 272, and the node is 3 * 100 + 96 = 396 wide, which centres the group.
        m_stars[i]->setPosition(static_cast<float>(i) * starWidth + static_cast<float>(i + 1) * 24, 0);
        m_starsNode->addChild(m_stars[i].get());
    }
    m_starsNode->setContentSize(eng::Size(3 * starWidth + 4 * 24, starHeight));
    m_starsNode->setAnchorPoint(eng::Vec2(0.5f, 0));
    m_starsNode->setPosition(win.width / 2, win.height / 2 + 140);
    addChild(m_starsNode.get(), kContentZ);

    const eng::Vec2 centre(win.width / 2, win.height / 2);
    for (int i = 0; i < 3; ++i) {
        m_awardRows[i] = genAwardItem(centre + kRowOffsets[i], i + 1, kRowIcons[i], kRowTexts[i]);
        if (!m_awardRows[i]) return false;
        addChild(m_awardRows[i].get(), kContentZ);
    }

    m_backBtn = ResultPageParts::addButton(this, "button/redRBtn.png", "button/backRBtnStr.png");
    m_againBtn = ResultPageParts::addButton(this, "button/yellowHBtn.png", "button/againBtnStr.png");
    m_nextBtn = ResultPageParts::addButton(this, "button/blueHBtn.png", "button/nextBtnStr.png");
    if (!m_backBtn || !m_againBtn || !m_nextBtn) return false;
    m_backBtn->setSoundBack();
    ResultPageParts::placeBackButton(m_backBtn.get());
    m_backBtn->setOnClicked(this, clickHandler(&GateGameOverLayer::onBackBtnClick));
    m_againBtn->setOnClicked(this, clickHandler(&GateGameOverLayer::onAgainBtnClick));
    m_nextBtn->setOnClicked(this, clickHandler(&GateGameOverLayer::onNextBtnClick));
    m_backBtn->setClickPriority(kBackPriority);
    m_againBtn->setClickPriority(kAgainPriority);
    m_nextBtn->setClickPriority(kNextPriority);

    m_fireWorks = ResultPageParts::addFireworks(this);
    return true;
}

// Only the plate is required; a missing star, icon, box or tick picture is left out and the row is
// still returned. The icon, amount and tick carry tags because showTickAward and popupTick find
// them again as children of the row.
BaseSprite* GateGameOverLayer::genAwardItem(const eng::Vec2& point, int stars, const std::string& iconFrame,
                                            const std::string& amount) {
    eng::Scale9Sprite* plate =
        eng::Scale9Sprite::createWithSpriteFrameName("gateClear/starBottom.png", eng::Rect(30, 0, 10, 82));
    if (!plate) return nullptr;
    plate->setPreferredSize(eng::Size(466, 82));
    plate->setAnchorPoint(eng::Vec2::ZERO);
    plate->setPosition(eng::Vec2::ZERO);
    BaseSprite* row = BaseSprite::create();
    row->setContentSize(eng::Size(466, 82));
    row->setAnchorPoint(eng::Vec2(0.5f, 0));
    row->setPosition(point - eng::Vec2(40, 0));
    row->addChild(plate, -1);

    for (int i = 0; i < 3; ++i) {
        BaseSprite* star = BaseSprite::createWithSpriteFrameName(i < stars ? "gateClear/starActiveAward.png"
                                                                           : "gateClear/starNormalAward.png");
        if (!star) continue;
        star->setAnchorPoint(eng::Vec2(0, 0.5f));
        star->setPosition((star->getContentSize().width + 5) * static_cast<float>(i) + 14, 45);
        row->addChild(star);
    }
    BaseSprite* icon = BaseSprite::createWithSpriteFrameName(iconFrame);
    if (icon) {
        icon->setAnchorPoint(eng::Vec2(0, 0.5f));
        icon->setPosition(270, 45);
        row->addChild(icon, 0, kIconTag);
    }
    BaseLabelBMFont* count = BaseLabelBMFont::create();
    count->setFntFile("fonts/battleCoinNum.fnt");
    count->setString(amount);
    count->setAnchorPoint(eng::Vec2(0, 0.5f));
    count->setPosition(340, 37);
    row->addChild(count, 0, kAmountTag);
    BaseSprite* box = BaseSprite::createWithSpriteFrameName("gateClear/awardGotBottom.png");
    if (box) {
        box->setAnchorPoint(eng::Vec2(0, 0.5f));
        box->setPosition(470, 41);
        row->addChild(box);
    }
    BaseSprite* tick = BaseSprite::createWithSpriteFrameName("gateClear/awardGot.png");
    if (tick) {
        tick->setAnchorPoint(eng::Vec2(0, 0.5f));
        tick->setPosition(484, 61);
        tick->setVisible(false);
        row->addChild(tick, 1, kTickTag);
    }
    return row;
}

std::string GateGameOverLayer::getImgByAwardType(int awardType) {
    switch (awardType) {
    case StageAwardInfo::Coin: return "icons/coinIcon.png";
    case StageAwardInfo::Hp: return "icons/heartIcon.png";
    case StageAwardInfo::Gem: return "icons/gemIcon.png";
    // A star award names no prop, so there is no prop picture to show.
    default: eng::Log::printf("GateGameOverLayer::getImgByAwardType get error award!!%d", awardType); return "";
    }
}

void GateGameOverLayer::onEnter() {
    BaseLayer::onEnter();
    if (!m_passed) return;
    ResultPageParts::startFireworks(m_fireWorks.get());
}

void GateGameOverLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    SoundMgr::shared().playEffect(m_passed ? "gatePassed" : "gateFailed");
}

// Decides both star counts first, then runs the passed or the failed branch. On a pass the stars,
// ticks and buttons follow as delayed actions, while countAchieve runs within this call, so the
// awards do not wait for the animations.
void GateGameOverLayer::updateUILayout() {
    if (m_shown) return;  // pays once, however often it is asked
    m_shown = true;
    // A failed stage, or a band outside 1 to 3, counts as no stars: passed with a band of 4 gives
    // 0.
    m_activeStars = m_passed && m_barStars >= 1 && m_barStars <= 3 ? m_barStars : 0;
    // The check marks show what the player holds after this result: read the
    // record before this result raises it.
    m_tickStars = std::max(playingRecord().getStars(), m_activeStars);
    // With 3 stars on record and 1 earned now, one star flies in but all three ticks show.
    if (m_passed) {
        showLight();
        showActiveStarTitle();
        showTickAward();
        const float ticksAt = static_cast<float>(m_activeStars) * kTicksAfterStar;
        runAction(eng::Sequence::create(eng::DelayTime::create(ticksAt),
                                        eng::CallFunc::create([this] { popupTickAward(); })));
        // The buttons come one second after the last tick: 2 stars now with 3 on record give 1.4 +
        // 0.9 + 1 = 3.3 seconds.
        const float buttonsAt = ticksAt + static_cast<float>(m_tickStars) * kTickStep + 1;
        runAction(eng::Sequence::create(eng::DelayTime::create(buttonsAt),
                                        eng::CallFunc::create([this] { updateBtnLayout(); })));
    } else {
        showFailArea();
        updateBtnLayout();
    }
    countAchieve(m_activeStars);
}

void GateGameOverLayer::showLight() {
    if (m_failArea) m_failArea->setVisible(false);
    m_light->setVisible(true);
    ResultPageParts::turnLight(m_light.get());
}

// Works the count out again from the flag and the band, so it also holds when called without
// updateUILayout. All three stars go back to the normal frame first; then the earned ones start
// their flight at 0, 0.8 and 1.6 seconds.
void GateGameOverLayer::showActiveStarTitle() {
    m_activeStars = m_passed && m_barStars >= 1 && m_barStars <= 3 ? m_barStars : 0;
    for (int i = 0; i < 3; ++i) m_stars[i]->setDisplayFrameByName("gateClear/starNormal.png");
    for (int i = 0; i < m_activeStars; ++i) {
        runAction(eng::Sequence::create(eng::DelayTime::create(static_cast<float>(i) * kStarStep),
                                        eng::CallFunc::create([this, i] { activateStar(i); })));
    }
}

// Flies an enlarged copy onto star i instead of moving the star itself. The copy is a child of the
// layer and not of the stars node, so the star's centre is taken in world space and converted to
// layer space. If the copy cannot be created, the star keeps its normal look.
void GateGameOverLayer::activateStar(int i) {
    BaseSprite* star = m_stars[i].get();
    const eng::Vec2 centre = convertToNodeSpace(BaseNode::absCenterWorldPos(*star));
    BaseSprite* flying = BaseSprite::createWithSpriteFrameName("gateClear/starActive.png");
    if (!flying) return;
    flying->setScale(2.4f);
    flying->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    flying->setPosition(centre + eng::Vec2(0, -14));
    addChild(flying, kFlyingZ);
    // Captured by the callback below so that the star is still alive when the copy lands 0.4
    // seconds later.
    eng::RefPtr<BaseSprite> keepStar(star);
    flying->runAction(eng::Sequence::create(
        eng::EaseExponentialIn::create(eng::Spawn::create(eng::ScaleTo::create(kStarFlyTime, 1),
                                                          eng::MoveTo::create(kStarFlyTime, centre))),
        eng::CallFunc::createWithNode([this, keepStar](eng::Node* self) {
            keepStar->setDisplayFrameByName("gateClear/starActive.png");
            runAction(BaseShake::create(0.2f, 16));
            self->removeFromParent();
        })));
}

// Writes the types and amounts of the playing hard info into the rows, replacing the pictures and
// numbers set by init.
void GateGameOverLayer::showTickAward() {
    const StageHardInfo& hard = StageMgr::shared().getPlayingHardInfo();
    for (int band = 1; band <= 3; ++band) {
        BaseSprite* row = getAwardRow(band);
        const BandAward award = bandAward(hard, band);
        if (auto* icon = dynamic_cast<BaseSprite*>(row->getChildByTag(kIconTag))) {
            const std::string picture = getImgByAwardType(award.type);
            if (!picture.empty()) icon->setDisplayFrameByName(picture);
            icon->setScale(0.8f);
        }
        if (auto* amount = dynamic_cast<BaseLabelBMFont*>(row->getChildByTag(kAmountTag)))
            amount->setString(std::to_string(award.amount));
    }
}

// Delays count from this call: bands 1, 2 and 3 pop at 0.3, 0.6 and 0.9 seconds. Bands above
// m_tickStars keep their ticks hidden.
void GateGameOverLayer::popupTickAward() {
    for (int band = 1; band <= 3; ++band) {
        if (m_tickStars < band) continue;
        runAction(eng::Sequence::create(eng::DelayTime::create(static_cast<float>(band) * kTickStep),
                                        eng::CallFunc::create([this, band] { popupTick(band); })));
    }
}

void GateGameOverLayer::popupTick(int band) {
    auto* tick = dynamic_cast<BaseSprite*>(getAwardRow(band)->getChildByTag(kTickTag));
    if (!tick) return;
    tick->setPopupEnable(true);
    tick->setVisible(true);
    tick->popup();
}

// Hides what belongs to a pass and shows the failure area, which is built on the first call and
// reused afterwards.
void GateGameOverLayer::showFailArea() {
    m_starsNode->setVisible(false);
    for (auto& row : m_awardRows) row->setVisible(false);
    m_light->setVisible(false);
    if (!m_failArea) {
        const eng::Size win = eng::Director::shared().getWinSize();
        eng::Node* area = eng::Node::create();
        area->setContentSize(eng::Size(636, 274));
        area->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        area->setPosition(win.width / 2, win.height / 2 + 50);
        eng::Scale9Sprite* bubble = eng::Scale9Sprite::create(ResolutionUtils::getResolvePath("guide/roleMsg.png"),
                                                              eng::Rect(50, 50, 10, 10));
        if (bubble) {
            bubble->setPreferredSize(eng::Size(414, 282));
            bubble->setAnchorPoint(eng::Vec2(0, 0.5f));
            bubble->setPosition(0, 137);
            area->addChild(bubble);
        }
        BaseLabel* words = BaseLabel::create(LangUtils::shared().getText("gameOverFail"), BaseLabel::kRegularFont, 36,
                                             eng::Size(380, 216), eng::TextHAlignment::Left);
        words->setFontFillColor(eng::Color3B(52, 34, 17));
        words->setAnchorPoint(eng::Vec2(0, 1));
        words->setPosition(36, 252);
        area->addChild(words, 1);
        BaseSprite* cat = BaseSprite::create("gameOverBg/cryCat.png");
        cat->setAnchorPoint(eng::Vec2(1, 0.5f));
        cat->setPosition(636, 137);
        area->addChild(cat, 1);
        addChild(area, kContentZ);
        m_failArea = area;
    }
    m_failArea->setVisible(true);
}

void GateGameOverLayer::updateBtnLayout() {
    const eng::Size win = eng::Director::shared().getWinSize();
    const eng::Size again = m_againBtn->getContentSize();
    const float y = again.height * m_againBtn->getScaleY() / 2 + 10;
    const float a = again.width * m_againBtn->getScaleX() / 2;
    StageMgr& stages = StageMgr::shared();
    m_backBtn->setVisible(true);
    m_againBtn->setVisible(true);
    if (stages.isTerminalStage()) {
        m_againBtn->setPosition(win.width / 2, y);
        m_nextBtn->setVisible(false);
        return;
    }
    // Half the scaled width plus 20 to either side leaves 40 between two equally wide,
    // middle-anchored buttons: with a = 100 and a 640 wide window they sit at 200 and 440, with
    // facing edges at 300 and 340.
    m_againBtn->setPosition(win.width / 2 - a - 20, y);
    m_nextBtn->setPosition(win.width / 2 + a + 20, y);
    // The latest open stage has no next one until it is passed; an earlier one always has.
    m_nextBtn->setVisible(!stages.isLatestStage() || m_passed);
}

void GateGameOverLayer::calculateAmount(int stars, int& coins, int& hps) const {
    int gems = 0;
    calculateAmount(stars, coins, hps, gems);
}

// Adds to the arguments without clearing them, so callers start from 0. With bands of 100 coins,
// 200 coins and 1 gem, 2 stars add 300 coins and 3 stars add 300 coins and 1 gem. A star count
// outside 1 to 3 adds nothing, which countAchieve relies on for a stage with no stars yet.
void GateGameOverLayer::calculateAmount(int stars, int& coins, int& hps, int& gems) const {
    if (stars < 1 || stars > 3) return;
    const StageHardInfo& hard = StageMgr::shared().getPlayingHardInfo();
    for (int band = 1; band <= stars; ++band) {
        const BandAward award = bandAward(hard, band);
        coins += getCountBySetting(award.type, StageAwardInfo::Coin, award.amount);
        hps += getCountBySetting(award.type, StageAwardInfo::Hp, award.amount);
        gems += getCountBySetting(award.type, StageAwardInfo::Gem, award.amount);
    }
}

// Failure only raises the failure counter and stops, before any award or record is touched. A pass
// resets that counter, so it counts failures in a row, and then stores the rest in one
// transaction.
void GateGameOverLayer::countAchieve(int stars) {
    ResMgr& res = ResMgr::shared();
    StageMgr& stages = StageMgr::shared();
    UserAchieveInfo& achieve = res.getUserAchieveInfo();
    if (!m_passed) {
        achieve.setAchieveGateFailed(achieve.getAchieveGateFailed() + 1);
        res.reloadAchieveData(UserAchieveInfo::AchieveGateFailed);
        return;
    }
    achieve.setAchieveGateFailed(0);
    res.reloadAchieveData(UserAchieveInfo::AchieveGateFailed);

    // The awards, the record that says they were paid, the next stage and the
    // furthest stage are stored together: a kill half-way must never leave the
    // awards stored without the record, or the next pass would pay them again.
    // When the store fails, memory goes back too: a later flush must not store
    // the awards without the record either.
    bool refreshBars = false;
    PlayerPayment payment;
    const bool stored = DBMgr::shared().runInTransaction([&] {
        const int stageNum = stages.getPlayingStageNum();
        StageRecord record = playingRecord();
        const int oldStars = record.getStars();
        // Only a better result pays, and only the difference. From 1 star to 3, with bands of 100
        // coins, 200 coins and 1 gem: 300 coins less the 100 already paid gives 200, plus 1 gem,
        // and the star achievement grows by 2. An equal or lower result leaves the record as it
        // is.
        if (oldStars < stars) {
            achieve.setAchieveStar(achieve.getAchieveStar() + stars - oldStars);
            res.reloadAchieveData(UserAchieveInfo::AchieveStar);
            int coins = 0, hps = 0, gems = 0;
            int paidCoins = 0, paidHps = 0, paidGems = 0;
            calculateAmount(stars, coins, hps, gems);
            calculateAmount(oldStars, paidCoins, paidHps, paidGems);
            res.incCoin(coins - paidCoins);
            res.incHp(hps - paidHps);
            res.incGem(gems - paidGems);
            refreshBars = true;
            record.setStageNum(stageNum);
            record.setStars(stars);
            stages.updateGateRecord(record);
        }
        // Records run from index 0, so their count is the index of the first stage not yet open:
        // with 5 records, stage 5 is unlocked. This stands outside the star test, so a pass with
        // no stars opens the next stage too.
        if (stages.isLatestStage() && !stages.isTerminalStage()) stages.unlockStage(stages.getStageRecordMax());
        // The furthest stage counts from 1 and never goes down here: passing index 4 stores 5
        // unless that or a higher value is already there.
        if (res.getMaxReachStage() < stageNum + 1) res.setMaxReachStage(stageNum + 1);
        return payment.commit();
    });
    // Both steps are needed: undo takes back the payment, and the reload takes back the changed
    // record and the unlocked stage. The bars then have nothing new to show.
    if (!stored) {
        payment.undo();
        stages.loadStageRecord(); // the records as the file holds them
        refreshBars = false;
    }
    if (refreshBars) SceneMgr::shared().refreshBarPanel(0);
    if (GateLayer* map = SceneMgr::shared().getGatePage()) map->refreshGateBtns();
}

// Called first in each click handler so that a second tap during the page change does nothing; on
// the next button it would move the stage on twice. Nothing in this class turns the buttons on
// again.
void GateGameOverLayer::buttonsOff() {
    for (BaseButton* button : {m_backBtn.get(), m_againBtn.get(), m_nextBtn.get()}) button->setCanTouch(false);
}

// Unused textures are released after the page change, not before it, and nothing after runGatePage
// touches this layer's members.
void GateGameOverLayer::onBackBtnClick(eng::Node*) {
    buttonsOff();
    SceneMgr::shared().runGatePage();
    ResourceCache::releaseUnusedTexture();
}

void GateGameOverLayer::onAgainBtnClick(eng::Node*) {
    buttonsOff();
    SceneMgr::shared().runGatePropPage(true);
}

// The playing stage is moved on before the page opens; the again button opens the same page with
// the number unchanged.
void GateGameOverLayer::onNextBtnClick(eng::Node*) {
    buttonsOff();
    StageMgr& stages = StageMgr::shared();
    stages.setPlayingStageNum(stages.getPlayingStageNum() + 1);
    SceneMgr::shared().runGatePropPage(true);
}
