#include "battle/BlockLook.h"

#include "battle/BlockCell.h"
#include "battle/PropEffectTypes.h"

namespace block_look {

std::string background(const BlockCell& cell)
{
    if (cell.getWall())
        return "block/blockBgWall.png";
    if (cell.getBlockIconType() == -1)
        return kBlank;
    return cell.getSelected() ? "block/blockBgSelected.png" : "block/blockBgUnSelected.png";
}

std::string icon(const BlockCell& cell, const FrameExists& exists)
{
    if (cell.getWall())
        return kBlank;
    const int kind = cell.getBlockIconType();
    if (cell.getSelected()) {
        const std::string selected = "block/block" + std::to_string(kind) + "s.png";
        if (exists && exists(selected))
            return selected;
        return "block/block" + std::to_string(kind) + ".png";
    }
    if (kind == -1)
        return kBlank;
    return "block/block" + std::to_string(kind) + ".png";
}

std::string ice(const BlockCell& cell)
{
    return cell.getLocked() ? "block/blockFgIce.png" : kBlank;
}

std::string badge(int additionProp)
{
    switch (additionProp) {
    case Bomb: return "additionProps/bomb.png";
    case BigBomb: return "additionProps/bigBomb.png";
    case HotMode: return "additionProps/hotMode.png";
    case TimeDelay: return "additionProps/timeDelay.png";
    case Multi2: return "additionProps/multi2.png";
    case Multi4: return "additionProps/multi4.png";
    default: break;
    }
    return additionProp > 9 ? std::string() : std::string("additionProps/multi1.png");
}

} // namespace block_look
