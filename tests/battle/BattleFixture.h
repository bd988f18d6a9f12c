#pragma once

#include "BattleTestSupport.h"

#include "battle/BattleBlock.h"
#include "battle/BattleMode.h"
#include "battle/BattleModeFactory.h"
#include "battle/BattleModeThunder.h"
#include "battle/BattleTip.h"
#include "battle/BoardMetrics.h"
#include "battle/screen/BattleLinkLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>
#include <type_traits>
#include <vector>

/// A dealt battle of rule set `Mode` in a running scene on the manual clock,
/// with a score, a clock and a coin bar that record what they are told.
template <class Mode>
class BattleFixture : public ::testing::Test {
protected:
    /// Enhancements chosen "before the battle"; a derived fixture may list some.
    virtual std::vector<int> enhancements() const { return {}; }

    void SetUp() override
    {
        environment = std::make_unique<ScopedBattleEnvironment>(enhancements());
        srand48(7);
        scene = eng::Scene::create();
        board.area = BattleBlocksArea::create();
        board.area->setContentSize(board_metrics::areaSize());
        scene->addChild(board.area);
        board.score = &score;
        board.clock = &clock;
        board.coins = &coins;
        // Through the factory, as the boards do: prop effects find the running
        // battle there.
        const int subMode = std::is_same_v<Mode, BattleModeThunder> ? Thunder : Classic;
        mode = dynamic_cast<Mode*>(BattleModeFactory::shared().createBattleMode(Main, subMode));
        ASSERT_NE(mode, nullptr);
        mode->setBattleBoard(&board);
        mode->initMode();
        scene->addChild(mode);
        auto& director = eng::Director::shared();
        if (director.getRunningScene())
            director.replaceScene(scene);
        else
            director.runWithScene(scene);
        step(0);
        srand48(8);
    }

    void TearDown() override
    {
        // The scene outlives the fixture until the next test replaces it; take
        // the mode (which points at this fixture's board) out now.
        scene->removeAllChildren();
        step(0);
        environment.reset();
    }

    void step(float dt)
    {
        manualClock.advanceSeconds(dt);
        eng::Director::shared().mainLoop(dt);
    }
    void run(float seconds)
    {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            step(1.0f / 60);
    }

    /// Writes a board (top row first; '.' empty, 'A'.. kinds, 'a'.. locked) into
    /// the mode's cells and alive list, the hint pair left unset.
    void load(std::string_view rows)
    {
        mode->getGrid().clearAliveBlocks();
        for (int i = 0; i < board::kCells; ++i) {
            BattleBlock* cell = mode->getBlockByIndex(i);
            cell->resetBlock();
            const char ch = rows[static_cast<size_t>((6 - board::rowOf(i)) * 12 + board::columnOf(i))];
            if (ch == '.')
                continue;
            const bool locked = ch >= 'a' && ch <= 's';
            cell->setBlockIconType(locked ? ch - 'a' : ch - 'A');
            cell->setLocked(locked);
            cell->setElim(false);
            mode->addAliveBlock(cell);
        }
        mode->getBattleTip()->updateTipIndex(-1, -1);
    }

    /// A touch at the centre of the cell, in world coordinates.
    eng::Touch touchOn(int row, int column) const
    {
        return eng::Touch(0, board.area->convertToWorldSpace(board_metrics::cellCenter(row, column)));
    }

    void click(int row, int column)
    {
        const eng::Touch t = touchOn(row, column);
        mode->onBlockClicked(mode->getBlockByRC(row, column), &t);
    }

    std::vector<BattleLinkLine*> linkLines() const
    {
        std::vector<BattleLinkLine*> out;
        for (eng::Node* child : board.area->getChildren())
            if (auto* line = dynamic_cast<BattleLinkLine*>(child))
                out.push_back(line);
        return out;
    }

    eng::ManualClock manualClock;
    eng::ScopedClock scopedClock{manualClock};
    std::unique_ptr<ScopedBattleEnvironment> environment;
    RecordingEffectPlayer sound;
    RecordingScore score;
    RecordingClock clock;
    RecordingCoins coins;
    TestBattleBoard board;
    eng::Scene* scene = nullptr;
    Mode* mode = nullptr;
};
