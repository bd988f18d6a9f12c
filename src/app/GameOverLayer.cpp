/*
 * Builds the result page of a finished battle and fills it from a copied history record. init()
 * creates every part except the medal and lays them out with an empty record.
 * setGameHistoryInfoMessage() then stores the real record, lays the page out again and starts the
 * score roll, the fireworks and the light. The end of the roll calls onRollFinish(), which places
 * the back and again buttons and connects their handlers. updateLayout() reads whatever record is
 * stored, so the record must be set before it runs.
 */
#include "app/GameOverLayer.h"

#include "app/ResultPageParts.h"
#include "app/SceneMgr.h"
#include "battle/GameModes.h"
#include "data/DBMgr.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ResourceCache.h"
#include "device/ScreenResources.h"
#include "engine/core/Director.h"
#include "ui/BaseButton.h"
#include "ui/BaseFireWorks.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseLight.h"
#include "ui/BaseRollLabel.h"
#include "ui/BaseSprite.h"
#include "ui/UiServices.h"

namespace {

constexpr int kLabelZ = 10;
constexpr int kMedalZ = 20;
constexpr uint8_t kDarkAlpha = 80;
/// The score and the label block step down to make room for the medal.
constexpr float kChampionScoreDrop = 70;
constexpr float kChampionLabelDrop = 50;

// The lower-left anchor matters to placeAfter(), which takes a title's position as its left end.
BaseLabelBMFont* makeLabel(eng::Node* parent, const std::string& font, const std::string& text) {
    BaseLabelBMFont* label = BaseLabelBMFont::create();
    label->setFntFile(font);
    label->setString(text);
    label->setAnchorPoint(eng::Vec2::ZERO);
    parent->addChild(label, kLabelZ);
    return label;
}

/// Just right of a label's end, on its line.
void placeAfter(eng::Node* value, const eng::Node* title) {
    // A title at x 160, 90 wide at scale 1, puts its value at x 254. The title has to be
    // positioned first.
    value->setPosition(title->getPositionX() + title->getContentSize().width * title->getScaleX() + 4,
                       title->getPositionY());
}

} // namespace

GameOverLayer::GameOverLayer() = default;

// Gives back the resource set that init() loads.
GameOverLayer::~GameOverLayer() { ScreenResources::release(ScreenResources::GameOverLayer); }

GameOverLayer* GameOverLayer::create() { return eng::createAutoreleased<GameOverLayer>(); }

bool GameOverLayer::init() {
    if (!BaseLayer::init()) return false;
    ScreenResources::load(ScreenResources::GameOverLayer);
    const eng::Size win = eng::Director::shared().getWinSize();
    setContentSize(win);

    ResultPageParts::addBackdrop(this, kDarkAlpha);
    m_light = ResultPageParts::addLight(this);

    m_scoreLabel = BaseRollLabel::create();
    m_scoreLabel->setFntFile("fonts/gameOverScore.fnt");
    m_scoreLabel->setAlignment(eng::TextHAlignment::Center);
    m_scoreLabel->setRollTime(kRollTime);
    m_scoreLabel->setFromNum(m_record.getScore());
    // This callback is what brings up the buttons, so they depend on the roll reaching its end.
    m_scoreLabel->setOnRollFinish(this, clickHandler(&GameOverLayer::onRollFinish));
    m_scoreLabel->setAnchorPoint(eng::Vec2(0.5f, 0));
    addChild(m_scoreLabel.get(), kLabelZ);

    const LangUtils& lang = LangUtils::shared();
    const std::string font = lang.getI18nFont("fonts/gameOverTotal");
    m_coinTotalTitle = makeLabel(this, font, lang.getText("totalCoin"));
    m_coinTotalLabel = makeLabel(this, font, "0");
    m_topScoreTitle = makeLabel(this, font, lang.getText("topScores"));
    m_topScoreLabel = makeLabel(this, font, "0");
    m_harvestPanel = BaseSprite::createWithSpriteFrameName("gameOverHarvestBg.png");
    // Checked at once because the next two labels become its children.
    if (!m_harvestPanel) return false;
    m_harvestPanel->setAnchorPoint(eng::Vec2(0.5f, 0));
    addChild(m_harvestPanel.get(), kLabelZ);
    m_coinPlusLabel = makeLabel(m_harvestPanel.get(), font, "0");
    m_gameTimeLabel = makeLabel(m_harvestPanel.get(), font, "0");
    // Replaces the lower-left anchor from makeLabel(), so both values are centred vertically on
    // the panel's middle line.
    m_coinPlusLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_gameTimeLabel->setAnchorPoint(eng::Vec2(0, 0.5f));

    m_backBtn = ResultPageParts::addButton(this, "button/redRBtn.png", "button/backRBtnStr.png");
    m_againBtn = ResultPageParts::addButton(this, "button/yellowHBtn.png", "button/againBtnStr.png");
    m_shareBtn = ResultPageParts::addButton(this, "button/yellowHBtn.png", "button/shareBtnStr.png");
    // All three buttons are needed; a missing one makes init() fail, and with it the creation of
    // the page.
    if (!m_backBtn || !m_againBtn || !m_shareBtn) return false;
    m_backBtn->setSoundBack();

    m_fireWorks = ResultPageParts::addFireworks(this);

    updateLayout();
    return true;
}

// Added to the height of the light, the score and the medal parts on high-resolution screens; the
// label row and the harvest panel stay where they are.
float GameOverLayer::highResOffset() const { return ResolutionUtils::isHighRes() ? 50.0f : 0.0f; }

int GameOverLayer::bestScore() const {
    DBMgr& db = DBMgr::shared();
    // Any sub-mode other than Thunder reads the classic chart.
    const DBMgr::HistoryList& chart =
        m_record.getGameSubMode() == Thunder ? db.getGameHistoryThunder() : db.getGameHistoryClassic();
    // Takes the front entry as the best without comparing scores, so it relies on the order the
    // chart comes in.
    return chart.empty() ? m_record.getScore() : chart.front().getScore();
}

// Needs every part that init() creates, and may run again whenever the record changes. Without a
// title the score stands at 310, the label row at 270 and the harvest panel at 170; a champion
// record lowers them to 240, 220 and 120. High resolution adds 50 to the score only.
void GameOverLayer::updateLayout() {
    const eng::Size win = eng::Director::shared().getWinSize();
    const float y0 = highResOffset();
    const bool champion = isChampion();
    const float scoreDrop = champion ? kChampionScoreDrop : 0;
    const float labelDrop = champion ? kChampionLabelDrop : 0;

    m_light->setPosition(win.width / 2, y0 + 390);
    m_scoreLabel->setPosition(win.width / 2, y0 + 310 - scoreDrop);

    const float row = 270 - labelDrop;
    m_coinTotalTitle->setPosition(ResolutionUtils::isHighRes() ? win.width / 4 : win.width / 6, row);
    // The value's text is renewed on every layout, while its place depends only on the title.
    m_coinTotalLabel->setString(UiServices::numFormat(m_record.getCoinNumTotal()));
    placeAfter(m_coinTotalLabel.get(), m_coinTotalTitle.get());
    m_topScoreTitle->setPosition(win.width / 2 + 10, row);
    m_topScoreLabel->setString(UiServices::numFormat(bestScore()));
    placeAfter(m_topScoreLabel.get(), m_topScoreTitle.get());

    m_harvestPanel->setPosition(win.width / 2, 170 - labelDrop);
    const float middle = m_harvestPanel->getContentSize().height / 2 - 6;
    m_coinPlusLabel->setString(UiServices::numFormat(m_record.getCoinNumPlus()));
    m_coinPlusLabel->setPosition(90, middle);
    m_gameTimeLabel->setString(UiServices::numFormat(m_record.getGameTime()));
    m_gameTimeLabel->setPosition(390, middle);
}

// The record is stored first because everything after it reads m_record: the layout for the
// champion drop, the roll for its end value and the medal for its rank.
void GameOverLayer::setGameHistoryInfoMessage(const GameHistoryInfoMessage& record) {
    m_record = record;
    updateLayout();
    m_scoreLabel->setToNum(m_record.getScore());
    // A roll already under way is not started again; it only gets the new end value.
    if (!m_scoreLabel->isRolling()) m_scoreLabel->startRoll();
    if (isChampion()) updateChampionMedalLayout();
    ResultPageParts::startFireworks(m_fireWorks.get());
    runBgLight();
}

void GameOverLayer::runBgLight() { ResultPageParts::turnLight(m_light.get()); }

// Tests the bits from the lowest up, so the lowest one set wins: rank 6 is 2 and 4, and gives the
// month text.
const char* GameOverLayer::championTextKey(int championRank) {
    if (championRank & 1) return "btnChampionGrand";
    if (championRank & 2) return "btnChampionMonth";
    if (championRank & 4) return "btnChampionWeek";
    if (championRank & 8) return "btnChampionDay";
    return "";
}

void GameOverLayer::updateChampionMedalLayout() {
    const std::string key = championTextKey(m_record.getChampionRank());
    // An empty key means none of the four bits is set, so there is no medal to show.
    if (key.empty()) return;
    const eng::Size win = eng::Director::shared().getWinSize();
    const float y0 = highResOffset();
    // The medal parts are made on the first champion record and reused afterwards; only their text
    // and positions are set again.
    if (!m_championMedal) {
        m_championMedal = BaseSprite::createWithSpriteFrameName("gameOverMedal.png");
        m_championMedalBase = BaseSprite::createWithSpriteFrameName("gameOverMedalBase.png");
        if (!m_championMedal || !m_championMedalBase) return;
        addChild(m_championMedal.get(), kMedalZ);
        addChild(m_championMedalBase.get(), kMedalZ + 1);
        m_championLabel = BaseLabelBMFont::create();
        m_championLabel->setFntFile(LangUtils::shared().getI18nFont("fonts/gameOverTop"));
        m_championLabel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        m_championMedalBase->addChild(m_championLabel.get());
    }
    m_championMedal->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    // The half height cancels out the middle anchor, so the medal's lower edge sits at 470 plus
    // the offset whatever the image's size.
    m_championMedal->setPosition(win.width / 2, m_championMedal->getContentSize().height / 2 + 470 + y0);
    m_championMedalBase->setAnchorPoint(eng::Vec2(0.5f, 1));
    // Anchored by its top edge, the base hangs from 504 and overlaps the lowest 34 units of the
    // medal, in front of it by z order.
    m_championMedalBase->setPosition(win.width / 2, y0 + 504);
    m_championLabel->setString(LangUtils::shared().getText(key));
    m_championLabel->setPosition(m_championMedalBase->getContentSize().width / 2, 36);
}

void GameOverLayer::onRollFinish(eng::Node*) { updateButtonLayout(); }

void GameOverLayer::updateButtonLayout() {
    const eng::Size win = eng::Director::shared().getWinSize();
    ResultPageParts::placeBackButton(m_backBtn.get());
    m_backBtn->setClickPriority(kBackPriority);
    // The click handlers are connected here and not in init(), so this page reacts to neither
    // button before the roll has finished.
    m_backBtn->setOnClicked(this, clickHandler(&GameOverLayer::onBackBtnClicked));
    m_backBtn->setVisible(true);
    // Half the height plus 10 leaves a margin of 10 under the button.
    m_againBtn->setPosition(win.width / 2, m_againBtn->getContentSize().height / 2 + 10);
    m_againBtn->setClickPriority(kAgainPriority);
    m_againBtn->setOnClicked(this, clickHandler(&GameOverLayer::onAgainBtnClicked));
    m_againBtn->setVisible(true);
    // The share button is created and checked like the others, but kept hidden.
    m_shareBtn->setVisible(false);
}

void GameOverLayer::onBackBtnClicked(eng::Node*) {
    // The page change is requested before unused textures are released.
    SceneMgr::shared().runMainPage(true);
    ResourceCache::releaseUnusedTexture();
}

void GameOverLayer::onAgainBtnClicked(eng::Node*) { SceneMgr::shared().runMainPropPage(true); }
