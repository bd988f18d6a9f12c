/*
 * Runs one stage battle in a director scene, with recorders in place of the game's own screen, and
 * lets tests drive it by simulated time. start() connects the stage list, blocks area, recording
 * board, mode and scene; step() and run() then move the clock and the main loop together. click()
 * and linkHintPair() act on blocks, and load() replaces the dealt board. The mode's reports
 * collect in RecordingStageBoard in the order they arrive and are not cleared between start()
 * calls, so a test that starts several stages sees them all.
 */
#pragma once

#include "BattleTestSupport.h"

#include "battle/BattleBlock.h"
#include "battle/BattleModeFactory.h"
#include "battle/BattleTip.h"
#include "battle/BoardMetrics.h"
#include "battle/GateBattleModeClassic.h"
#include "battle/GateBattleModeThunder.h"
#include "battle/StageClock.h"
#include "battle/StageTargetCounter.h"
#include "board/BoardInvariants.h"
#include "engine/core/RefPtr.h"
#include "stage/StageMgr.h"
#include "ui/BaseNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

/// A prop button that records what the mode tells it.
class RecordingPropButton final : public BaseNode, public PropButtonReport {
public:
    static RecordingPropButton* create() { return eng::createAutoreleased<RecordingPropButton>(); }
    // The recorder is its own button node, so the position and scale the mode gives it can be read
    // straight from it.
    eng::Node* getButtonNode() override { return this; }
    void setCanTouch(bool canTouch) override { touchable = canTouch; }
    void refreshBtn() override { ++refreshes; }
    bool touchable = true;
    int refreshes = 0;
};

/// A stage board that records the mode's reports, with a stage clock, the
/// target counter of a thunder stage and four recording prop buttons.
class RecordingStageBoard final : public BattleBoardReport {
public:
    BattleBlocksArea* getBattleBlocksArea() override { return area; }
    BattleClockReport* getBattleBarClock() override { return &clock; }
    // Null unless start() was given a thunder stage.
    TargetPanelReport* getAnimCatcherPanel() override { return targets.get(); }
    eng::Vec2 getBlockCenterPos(BattleBlock* block) override { return area->convertToWorldSpace(block->getPosition()); }
    void settleStage(bool won) override { settles.push_back(won); }
    void updateRoundsLabel(const std::string& text) override { roundsLabels.push_back(text); }
    void enableBattleBtns(bool enable) override { battleBtns.push_back(enable); }
    void showStartPropGuide() override { ++propGuides; }
    PropButtonReport* createPropButton(int type, const std::string& picture) override {
        RecordingPropButton* button = RecordingPropButton::create();
        // A fixed size, so that placing the buttons does not depend on any picture.
        button->setContentSize(eng::Size(100, 100));
        buttons.push_back(button);
        // Type and picture are joined so that one comparison checks both, as in
        // "10:propchoose/relayout.png".
        pictures.push_back(std::to_string(type) + ":" + picture);
        return button;
    }
    void showBattleNotice(const BattleNoticeMessage& notice) override { notices.push_back(notice); }

    BattleBlocksArea* area = nullptr;
    RecordingClock clock;
    std::unique_ptr<StageTargetCounter> targets;
    std::vector<bool> settles;
    std::vector<std::string> roundsLabels;
    std::vector<bool> battleBtns;
    // These pointers own nothing. The buttons are autoreleased nodes that live as long as the node
    // they are added to keeps them.
    std::vector<RecordingPropButton*> buttons;
    std::vector<std::string> pictures;
    std::vector<BattleNoticeMessage> notices;
    int propGuides = 0;
};

/// 7 lines of 12 cell characters, top line first, as the stage files write them.
inline std::string layout(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

/// A stage battle of the given stage in a running scene on the manual clock.
class GateModeFixture : public ::testing::Test {
protected:
    void SetUp() override { srand48(11); }
    void TearDown() override {
        // The scene is null when a test never called start(). Otherwise its children are removed
        // and one frame of zero length runs, so the director goes on with an emptied scene and no
        // time passes.
        if (scene) {
            scene->removeAllChildren();
            step(0);
        }
        StageMgr::destroy();
    }

    /// Plays `stage` (a thunder stage when it has targets).
    void start(const StageInfo& stage) {
        // The list holds this one stage, so its number is 0.
        StageMgr::shared().setStagesInfo({stage});
        StageMgr::shared().setPlayingStageNum(0);
        scene = eng::Scene::create();
        board.area = BattleBlocksArea::create();
        board.area->setContentSize(board_metrics::areaSize());
        scene->addChild(board.area);
        // The targets are made before the board is handed to the mode, so the panel is there from
        // the mode's first look at it.
        if (stage.isThunderGate()) board.targets = std::make_unique<StageTargetCounter>(stage.getThunderInfos());
        mode = BattleModeFactory::shared().createBattleMode(Gate, stage.isThunderGate() ? Thunder : Classic);
        ASSERT_NE(mode, nullptr);
        // Seeded again right before the mode is set up, so the deal does not depend on random
        // numbers used while building the scene.
        srand48(12);
        // The board must be set before initMode(), since the setup already reports to it, for
        // example to create the prop buttons.
        mode->setBattleBoard(&board);
        mode->initMode();
        scene->addChild(mode);
        auto& director = eng::Director::shared();
        // The first test of a run finds no running scene; later starts find the previous one and
        // have to replace it.
        if (director.getRunningScene()) director.replaceScene(scene);
        else director.runWithScene(scene);
        // A frame of zero length lets the scene change take effect without moving the clock.
        step(0);
    }
    static StageInfo stageOf(const std::vector<std::string>& layouts, int kinds = 3) {
        StageInfo stage;
        for (const std::string& l : layouts) stage.addRound(l, kinds);
        stage.setHards({StageHardInfo()});
        return stage;
    }

    void step(float dt) {
        manualClock.advanceSeconds(dt);
        eng::Director::shared().mainLoop(dt);
    }
    void run(float seconds) {
        // Time passes in whole frames, so a run can overshoot by up to one: run(0.01f) still
        // advances 1/60 s.
        for (float t = 0; t < seconds; t += 1.0f / 60) step(1.0f / 60);
    }
    void click(BattleBlock* block) {
        // The touch lies at the block's position and goes straight to the mode, past the touch
        // dispatcher.
        const eng::Touch t(0, board.area->convertToWorldSpace(block->getPosition()));
        mode->onBlockClicked(block, &t);
    }
    /// Links the hint pair the mode keeps (it always keeps one that links).
    void linkHintPair() {
        // Both indices are read before the first click, because linking can change the hint.
        const int a = mode->getBattleTip()->getTipIndex1();
        const int b = mode->getBattleTip()->getTipIndex2();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(a >= 0 && b >= 0 && mode->canElim(mode->getBlockByIndex(a), mode->getBlockByIndex(b)));
        click(mode->getBlockByIndex(a));
        click(mode->getBlockByIndex(b));
    }
    /// Writes kinds into the board as `BattleFixture::load` does; '#' a wall.
    void load(const std::vector<std::string>& lines) {
        mode->getGrid().clearAliveBlocks();
        for (int i = 0; i < board::kCells; ++i) {
            BattleBlock* cell = mode->getBlockByIndex(i);
            cell->resetBlock();
            // The first text line is the top row, row 6, and text columns are board columns.
            const char ch = lines[static_cast<size_t>(6 - board::rowOf(i))][static_cast<size_t>(board::columnOf(i))];
            if (ch == '.') continue;
            cell->setElim(false);
            if (ch == '#') {
                // Walls occupy their cell but are not added to the alive blocks.
                cell->setWall(true);
                continue;
            }
            // 'a' to 's' are kinds 0 to 18 under ice, and capitals are the same kinds free: 'c'
            // and 'C' are both kind 2.
            const bool locked = ch >= 'a' && ch <= 's';
            cell->setBlockIconType(locked ? ch - 'a' : ch - 'A');
            cell->setLocked(locked);
            mode->addAliveBlock(cell);
        }
        // The old hint pointed into the replaced board. With -1 for both there is no hint, so
        // linkHintPair() fails until the mode finds a new pair.
        mode->getBattleTip()->updateTipIndex(-1, -1);
    }
    // The cast holds because start() creates its modes for Gate.
    GateBattleMode* gate() const { return static_cast<GateBattleMode*>(mode); }

    eng::ManualClock manualClock;
    eng::ScopedClock scopedClock{manualClock};
    ScopedBattleEnvironment environment;
    RecordingEffectPlayer sound;
    RecordingStageBoard board;
    eng::Scene* scene = nullptr;
    BattleMode* mode = nullptr;
};
