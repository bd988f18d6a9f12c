/*
 * Keeps the hinted pair in two rollers, one cell index each, and shows it on a repeating timer.
 * The rollers live on the blocks area, not under this node, so their references, pausing and
 * removal are handled here by hand. A timer tick goes through showAllTip, which checks the pair
 * before it plays the sound and runs both rollers. A changed pair hides the rollers until they are
 * shown again.
 */
#include "battle/BattleTip.h"

#include "battle/BattleBlock.h"
#include "battle/BattleBlocksArea.h"
#include "battle/BattleMode.h"
#include "battle/BattleSound.h"
#include "battle/BattleTipRoller.h"
#include "battle/screen/BattleReports.h"

namespace {
const char* const kTipTimerKey = "tipBlocks";

void dropRoller(BattleTipRoller*& roller)
{
    if (!roller)
        return;
    // Removal comes first while our own reference still keeps the roller alive; release then gives
    // that up. The pointer is passed by reference so the member itself becomes null.
    roller->removeFromParent();
    roller->release();
    roller = nullptr;
}
} // namespace

BattleTip::~BattleTip()
{
    dropRoller(m_roller1);
    dropRoller(m_roller2);
}

BattleTip* BattleTip::create()
{
    return eng::createAutoreleased<BattleTip>();
}

bool BattleTip::init()
{
    if (!Node::init())
        return false;
    m_tipIntervalTime = 2.5f;
    // The index accessors use the rollers without a null test, so a pair must exist even before a
    // mode is set.
    m_roller1 = BattleTipRoller::create();
    m_roller1->retain();
    m_roller2 = BattleTipRoller::create();
    m_roller2->retain();
    return true;
}

void BattleTip::setBattleMode(BattleMode* mode)
{
    m_battleMode = mode;
    for (BattleTipRoller** slot : {&m_roller1, &m_roller2}) {
        // The new rollers start at index -1, so changing the mode also forgets the old pair.
        dropRoller(*slot);
        BattleTipRoller* roller = BattleTipRoller::create();
        roller->retain();
        roller->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        if (mode && mode->getBattleBoard() && mode->getBattleBoard()->getBattleBlocksArea())
            mode->getBattleBoard()->getBattleBlocksArea()->addChild(roller, 100);
        roller->stopTip();
        *slot = roller;
    }
}

int BattleTip::getTipIndex1() const { return m_roller1->getTipIndex(); }
void BattleTip::setTipIndex1(int index) { m_roller1->setTipIndex(index); }
int BattleTip::getTipIndex2() const { return m_roller2->getTipIndex(); }
void BattleTip::setTipIndex2(int index) { m_roller2->setTipIndex(index); }

void BattleTip::startTipTimer()
{
    schedule(kTipTimerKey, [this](float dt) { tipBlocks(dt); }, m_tipIntervalTime);
}

void BattleTip::stopTipTimer()
{
    stopAllTip();
    unschedule(kTipTimerKey);
}

void BattleTip::restartTipTimer()
{
    stopTipTimer();
    startTipTimer();
}

void BattleTip::tipBlocks(float)
{
    showAllTip();
}

void BattleTip::gameFreeze(bool freeze)
{
    // The restart hides the hint and begins a full interval. It has to come before the pause, so
    // that the new timer is the one held during a freeze.
    restartTipTimer();
    if (freeze)
        pauseSchedulerAndActions();
    else
        resumeSchedulerAndActions();
}

void BattleTip::pauseSchedulerAndActions()
{
    pause();
    // Pausing this node would not reach the rollers, which have another parent.
    m_roller1->pause();
    m_roller2->pause();
}

void BattleTip::resumeSchedulerAndActions()
{
    resume();
    m_roller1->resume();
    m_roller2->resume();
}

BattleTipRoller* BattleTip::rollerFor(int index) const
{
    // When both rollers hold the same index, the first one answers.
    if (m_roller1->getTipIndex() == index)
        return m_roller1;
    if (m_roller2->getTipIndex() == index)
        return m_roller2;
    return nullptr;
}

void BattleTip::runTip(int index)
{
    BattleTipRoller* roller = rollerFor(index);
    if (!roller)
        return;
    if (m_battleMode && roller->getParent()) {
        // The block centre is in world coordinates and has to be converted to the roller's parent.
        // A converted centre of (100, 50) puts the roller at (97, 52).
        const eng::Vec2 world = m_battleMode->getBlockCenterPos(index);
        roller->setPosition(roller->getParent()->convertToNodeSpace(world) + eng::Vec2(-3, 2));
    }
    roller->runTip();
}

void BattleTip::stopTip(int index)
{
    if (BattleTipRoller* roller = rollerFor(index))
        roller->stopTip();
}

void BattleTip::showTip(int index)
{
    if (BattleTipRoller* roller = rollerFor(index))
        roller->setVisible(true);
}

void BattleTip::hideTip(int index)
{
    if (BattleTipRoller* roller = rollerFor(index))
        roller->setVisible(false);
}

bool BattleTip::shownTipOn(int index) const
{
    const BattleTipRoller* roller = rollerFor(index);
    return roller && roller->isVisible();
}

bool BattleTip::hasTipOn(int index) const
{
    const int a = getTipIndex1();
    const int b = getTipIndex2();
    // Equal indices, such as the initial -1 and -1, are no pair.
    if (a == b)
        return false;
    return index == a || index == b;
}

void BattleTip::updateTipIndex(int a, int b)
{
    // Order counts: 3 and 8 replaced by 8 and 3 is a change and hides the hint.
    if (a == getTipIndex1() && b == getTipIndex2())
        return;
    m_roller1->setTipIndex(a);
    m_roller1->stopTip();
    m_roller2->setTipIndex(b);
    m_roller2->stopTip();
}

bool BattleTip::blockValid(int index) const
{
    // Without a mode the answer is false, which keeps showAllTip from showing anything. With one,
    // the index goes straight to the mode, so it must name a cell.
    return m_battleMode && m_battleMode->getBlockByIndex(index)->isBarrier();
}

void BattleTip::stopAllTip()
{
    m_roller1->stopTip();
    m_roller2->stopTip();
}

void BattleTip::showAllTip()
{
    const int a = getTipIndex1();
    const int b = getTipIndex2();
    if (a == b)
        return;
    // A hint already showing is left alone, so the repeating timer neither replays the sound nor
    // throws the stars back to their start.
    if (m_roller1->isVisible() && m_roller2->isVisible())
        return;
    if (!blockValid(a) || !blockValid(b))
        return;
    BattleSound::playEffect("tipBlock");
    runTip(a);
    runTip(b);
}
