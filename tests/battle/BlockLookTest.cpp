/*
 * Checks how block_look turns a cell's state into image names: background, icon and ice from a
 * BlockCell, and badge from a prop number. The first test drives one cell through its states in
 * sequence, so each expectation depends on the setters called before it.
 */
#include "battle/BlockLook.h"
#include "board/TestBoard.h"
#include "props/PropEffectTypes.h"

#include <gtest/gtest.h>

TEST(BlockLook, FramesPerState)
{
    BlockCell cell;
    // Handed to icon() as its check for which frames exist. Kind 7 alone has a selected picture
    // here, so selecting another kind reaches the fallback.
    auto only7s = [](const std::string& name) { return name == "block/block7s.png"; };
    EXPECT_EQ(block_look::background(cell), "block/blank.png");
    EXPECT_EQ(block_look::icon(cell, only7s), "block/blank.png");

    cell.setBlockIconType(7);
    EXPECT_EQ(block_look::background(cell), "block/blockBgUnSelected.png");
    EXPECT_EQ(block_look::icon(cell, only7s), "block/block7.png");
    cell.setSelected(true);
    EXPECT_EQ(block_look::background(cell), "block/blockBgSelected.png");
    EXPECT_EQ(block_look::icon(cell, only7s), "block/block7s.png");
    cell.setBlockIconType(3); // no selected-look frame: the normal one
    EXPECT_EQ(block_look::icon(cell, only7s), "block/block3.png");

    // The cell is still selected with kind 3, so the wall is shown to win over both.
    cell.setWall(true);
    EXPECT_EQ(block_look::background(cell), "block/blockBgWall.png");
    EXPECT_EQ(block_look::icon(cell, only7s), "block/blank.png");

    EXPECT_EQ(block_look::ice(cell), "block/blank.png");
    cell.setLocked(true);
    EXPECT_EQ(block_look::ice(cell), "block/blockFgIce.png");
}

TEST(BlockLook, Badges)
{
    // The bare numbers 3 and 7 expect the same picture as NoProp, while StageTip expects an empty
    // name.
    const std::pair<int, const char*> cases[] = {
        {NoProp, "additionProps/multi1.png"}, {Bomb, "additionProps/bomb.png"},
        {BigBomb, "additionProps/bigBomb.png"}, {3, "additionProps/multi1.png"},
        {HotMode, "additionProps/hotMode.png"}, {TimeDelay, "additionProps/timeDelay.png"},
        {7, "additionProps/multi1.png"}, {Multi2, "additionProps/multi2.png"},
        {Multi4, "additionProps/multi4.png"}, {StageTip, ""}};
    for (const auto& [prop, frame] : cases)
        EXPECT_EQ(block_look::badge(prop), frame) << prop;
}
