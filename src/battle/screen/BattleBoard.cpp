#include "battle/screen/BattleBoard.h"

#include "app/PageIds.h"
#include "app/SceneMgr.h"
#include "battle/BattleBlocksArea.h"
#include "battle/BattleMode.h"
#include "battle/BattleSound.h"
#include "battle/screen/BattleBarClock.h"
#include "battle/screen/BattleBarCoin.h"
#include "battle/screen/BattleScore.h"
#include "data/ClientUtils.h"
#include "data/DBMgr.h"
#include "data/PlayerPayment.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ScreenResources.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "ui/BasePopupNotify.h"
#include "ui/BaseSprite.h"

namespace {
const char* const kBackground = "battleBg/battleBg.jpg";
const char* const kGameOverFrame = "screenEffect/gameOver.png";
constexpr int kNoticeZ = 1000;
} // namespace

BattleBoard* BattleBoard::create()
{
    return eng::createAutoreleased<BattleBoard>();
}

BattleBoard::~BattleBoard()
{
    ScreenResources::release(ScreenResources::BattleBoard);
}

bool BattleBoard::init()
{
    if (!BattleBoardBase::init())
        return false;
    const eng::Size win = eng::Director::shared().getWinSize();
    const float w = win.width;
    const float h = win.height;
    setContentSize(win);

    addBattleBg(kBackground);
    addBlocksArea(-20);
    addPauseButton(1);

    m_battleScore = BattleScore::create();
    m_battleScore->setFntFile(LangUtils::shared().getI18nFont("fonts/battleScoreNum"));
    m_battleScore->updateScore(0);
    m_battleScore->setContentSize(eng::Size(250, 40));
    m_battleScore->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_battleScore->setPosition(w / 2, h - 40);
    addChild(m_battleScore);

    BattleBarClock* clock = BattleBarClock::create();
    clock->setOnTimeOut(this, clickHandler(&BattleBoard::onClockTimeOut));
    clock->setAnchorPoint(eng::Vec2(0, 0.5f));
    clock->setPosition(44, h - clock->getContentSize().height / 2 - 10);
    addChild(clock);
    m_barClock = clock;

    m_barCoin = BattleBarCoin::create();
    m_barCoin->setAnchorPoint(eng::Vec2(1, 0.5f));
    m_barCoin->setPosition(w - m_pauseBtn->getContentSize().width - 14, clock->getPositionY());
    addChild(m_barCoin);
    return true;
}

void BattleBoard::switchGameMode(GameModes mode, GameSubModes subMode)
{
    BattleBoardBase::switchGameMode(mode, subMode);
    m_record.clear();
    m_record.setGameMode(mode);
    m_record.setGameSubMode(subMode);
    m_record.setCoinNumTotal(ResMgr::shared().getCoinTotalNum());
    std::string when;
    ClientUtils::getCurrGMTDateTime(when);
    m_record.setStartDateTimeGMT(when);
    ClientUtils::getCurrLocalDateTime(when);
    m_record.setStartDateTimeLocal(when);
    m_record.setStartSecGMT(ClientUtils::getSinceSec());
}

void BattleBoard::onClockTimeOut(eng::Node*)
{
    if (m_barClock->getRemainPercentage() <= 0) {
        // The bar ends once; a second empty step must not end the battle again.
        if (m_timeUp)
            return;
        m_timeUp = true;
        BattleSound::playEffect("gameOver");
        hideWarning();
        gameFreeze(true);
        gameOverTip();
        runAfter(2.0f, [this] { shakeGameSettling(); });
    } else if (m_barClock->getRemainTime() <= kWarningTime) {
        showWarning();
    } else {
        hideWarning();
    }
}

void BattleBoard::gameOverTip()
{
    BasePopupNotify* notice = BasePopupNotify::create();
    notice->setNotifyContainer(eng::Sprite::createWithSpriteFrameName(kGameOverFrame));
    notice->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size area = m_blocksArea->getContentSize();
    notice->setPosition(area.width / 2, area.height / 2);
    notice->setShowDurTime(2.0f);
    notice->setPopupTime(0.25f);
    notice->setFromScale(1.5f);
    notice->setToScale(2.5f);
    m_blocksArea->addChild(notice, kNoticeZ);
    notice->showNotify();
}

void BattleBoard::shakeGameSettling()
{
    const bool exploded = m_battleMode && m_battleMode->gameSettling();
    runAfter(exploded ? 1.2f : 0.5f, [this] { luckySpin(); });
}

void BattleBoard::luckySpin()
{
    showGameOverPage();
}

void BattleBoard::showGameOverPage()
{
    // The record is stored and the coins paid once, whatever calls twice.
    if (m_pageShown)
        return;
    m_pageShown = true;
    ResMgr& res = ResMgr::shared();
    DBMgr& db = DBMgr::shared();
    const int coins = m_barCoin->getCoinNumBulking() * m_barCoin->getSpinScale();
    m_record.setGameTime(m_barClock->getGameTotalTime());
    m_record.setScore(m_battleScore->getScore());
    m_record.setCoinNumPlus(coins);
    m_record.setMaxHit(m_battleMode ? m_battleMode->getMaxHitHistory() : 0);

    // The coins, the day's mission score, the record, the chart's pruning and
    // the champion titles are stored together: a kill between a payment and
    // its record would lose the battle from the charts, and the record without
    // its payment would lose the coins. When the store fails, memory goes back
    // too, so that a later flush does not store the coins alone.
    PlayerPayment payment;
    int titles = 0;
    const bool stored = db.runInTransaction([&] {
        // The day's mission counts every free-play score until it is collected.
        if (res.hasMissionToDraw())
            res.setMissionScores(res.getMissionScores() + m_battleScore->getScore());
        res.incCoin(coins);
        m_record.setCoinNumTotal(res.getCoinTotalNum());
        const int id = db.storeGameHistory(m_record);
        if (id == -1)
            return false;
        m_record.setRecId(id);
        titles = db.updateChampionRank(m_record);
        return payment.commit();
    });
    if (stored) {
        m_record.setChampionRank(titles);
        db.reloadChartsData(m_record.getGameSubMode());
    } else {
        payment.undo();
        eng::Log::write("BattleBoard::showGameOverPage insert record error!");
        // The page shows the wallet as it is: nothing was paid.
        m_record.setRecId(-1);
        m_record.setChampionRank(0);
        m_record.setCoinNumTotal(res.getCoinTotalNum());
    }
    SceneMgr::shared().refreshBarPanel(0);
    const PageIds left = m_record.getGameSubMode() == Classic ? MainClassicBattlePage : MainThunderBattlePage;
    SceneMgr::shared().runGameOverPage(left, m_record);
}
