/*
 * Builds a playable battle scene in init: picture atlases, background, blocks area, then a mode
 * wired to a board. In free play the scene itself is that board; for a stage a HeadlessStageBoard
 * takes the role and a scheduled watchStage drives its clock. The game itself begins at the first
 * onEnter.
 */
#include "battle/screen/FirstBoardScene.h"

#include "battle/BattleBlock.h"
#include "battle/BattleBlocksArea.h"
#include "battle/BattleMode.h"
#include "battle/BattleModeFactory.h"
#include "battle/BoardMetrics.h"
#include "battle/HeadlessStageBoard.h"
#include "data/ResMgr.h"
#include "device/ResolutionUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "stage/StageMgr.h"

#include <algorithm>

namespace {
const char* const kBlocksAtlas = "battlePage-DyRes.plist";
const char* const kBattleAtlas = "battlePage.plist";
const char* const kExplodeAtlas = "explodeEffect.plist";
const char* const kBackground = "battleBg/battleBg.jpg";
} // namespace

FirstBoardScene* FirstBoardScene::create()
{
    return eng::createAutoreleased<FirstBoardScene>();
}

// The node base keeps the mode as a child until after m_stageBoard is destroyed, so the link is
// cut here while the board still exists.
FirstBoardScene::~FirstBoardScene()
{
    // The mode points back at this board (or the stage board it holds).
    if (m_mode)
        m_mode->setBattleBoard(nullptr);
}

bool FirstBoardScene::init()
{
    if (!Scene::init())
        return false;
    auto& frames = eng::SpriteFrameCache::shared();
    for (const char* atlas : {kBlocksAtlas, kBattleAtlas, kExplodeAtlas})
        frames.addSpriteFramesWithFile(ResolutionUtils::getResolvePath(atlas));

    const eng::Size win = eng::Director::shared().getWinSize();
    eng::Sprite* background = eng::Sprite::create(ResolutionUtils::getResolvePath(kBackground));
    const eng::Size art = background->getContentSize();
    // The larger ratio makes the picture cover the window: 320x640 art in a 640x960 window gives 2
    // and 1.5, so it is scaled by 2 and overflows in height.
    if (art.width > 0 && art.height > 0)
        background->setScale(std::max(win.width / art.width, win.height / art.height));
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    m_area = BattleBlocksArea::create();
    m_area->setContentSize(board_metrics::areaSize());
    m_area->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_area->setPosition(win.width / 2, win.height / 2 - 20);
    if (ResolutionUtils::isHighRes())
        m_area->setScale(ResolutionUtils::getBlockScale());
    addChild(m_area);

    if (ResMgr::shared().getGameMode() == Gate) {
        const StageMgr& stages = StageMgr::shared();
        const StageInfo& stage = stages.getPlayingStageInfo();
        m_stageBoard = std::make_unique<HeadlessStageBoard>(m_area, stage, stages.getPlayingHardInfo());
        m_mode = BattleModeFactory::shared().createBattleMode(Gate, stage.isThunderGate() ? Thunder : Classic);
        if (!m_mode)
            return false;
        m_stageBoard->setBattleMode(m_mode.get());
        m_mode->setBattleBoard(m_stageBoard.get());
        schedule("stageClock", [this](float dt) { watchStage(dt); });
    } else {
        m_mode = BattleModeFactory::shared().createBattleMode(Main, Classic);
        if (!m_mode)
            return false;
        m_mode->setBattleBoard(this);
    }
    // Both branches have set the mode's board by now; startGame waits until onEnter.
    m_mode->initMode();
    addChild(m_mode.get());
    return true;
}

void FirstBoardScene::watchStage(float dt)
{
    if (!m_started)
        return;
    m_stageBoard->advance(dt);
    // advance keeps being called after the stage is settled, so the flag limits the report to one
    // line.
    if (m_stageBoard->isSettled() && !m_stageEndLogged) {
        m_stageEndLogged = true;
        eng::Log::printf("FirstBoardScene stage %d ended: passed=%d stars=%d", StageMgr::shared().getPlayingStageNum() + 1,
            m_stageBoard->isPassed() ? 1 : 0, m_stageBoard->getStars());
    }
}

void FirstBoardScene::onEnter()
{
    Scene::onEnter();
    // A scene can enter more than once, for example after another was pushed over it; the flag
    // keeps the battle from starting again.
    if (!m_started) {
        m_started = true;
        m_mode->startGame();
    }
}

eng::Vec2 FirstBoardScene::getBlockCenterPos(BattleBlock* block)
{
    // The position is in the area's space, so the area's own offset and scale are applied here.
    return m_area->convertToWorldSpace(block->getPosition());
}
