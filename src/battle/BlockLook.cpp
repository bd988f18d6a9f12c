/*
 * Chooses the picture names for a cell's background, icon, ice and badge from its state alone. The
 * usual names come from one prebuilt table, and unusual kinds from a map that grows on demand.
 * Results are references into that lasting storage, so callers can keep them without copying.
 */
#include "battle/BlockLook.h"

#include "board/BlockCell.h"
#include "board/BoardGeometry.h"
#include "props/PropEffectTypes.h"

#include <array>
#include <map>
#include <utility>

namespace block_look {

namespace {

struct Names {
    std::string blank = kBlank;
    std::string wall = "block/blockBgWall.png";
    std::string selected = "block/blockBgSelected.png";
    std::string unselected = "block/blockBgUnSelected.png";
    std::string ice = "block/blockFgIce.png";
    std::array<std::string, board::kPictureKinds> kinds;
    std::array<std::string, board::kPictureKinds> selectedKinds;
    std::array<std::string, 10> badges;

    Names()
    {
        for (int k = 0; k < board::kPictureKinds; ++k) {
            kinds[static_cast<size_t>(k)] = "block/block" + std::to_string(k) + ".png";
            selectedKinds[static_cast<size_t>(k)] = "block/block" + std::to_string(k) + "s.png";
        }
        // Filled first so that a slot without its own line below still has a picture.
        badges.fill("additionProps/multi1.png");
        badges[Bomb] = "additionProps/bomb.png";
        badges[BigBomb] = "additionProps/bigBomb.png";
        badges[HotMode] = "additionProps/hotMode.png";
        badges[TimeDelay] = "additionProps/timeDelay.png";
        badges[Multi2] = "additionProps/multi2.png";
        badges[Multi4] = "additionProps/multi4.png";
    }
};

// Built before main; nothing reads it during static initialisation.
const Names g_names;

const Names& names()
{
    return g_names;
}

/// Kinds outside 0..18 never occur on a board; their names are built once
/// on demand and kept, so every name returned stays valid.
const std::string& kindName(int kind, bool selected)
{
    const Names& n = names();
    if (kind >= 0 && kind < board::kPictureKinds)
        return selected ? n.selectedKinds[static_cast<size_t>(kind)] : n.kinds[static_cast<size_t>(kind)];
    // A map keeps its elements in place when it grows, so references returned earlier stay valid.
    static std::map<std::pair<int, bool>, std::string> others;
    std::string& name = others[{kind, selected}];
    // Looking up a new key inserts an empty string, which marks a name still to be built. Kind 25,
    // selected, becomes "block/block25s.png".
    if (name.empty())
        name = "block/block" + std::to_string(kind) + (selected ? "s.png" : ".png");
    return name;
}

} // namespace

const std::string& background(const BlockCell& cell)
{
    const Names& n = names();
    // The order sets the priority: a wall looks the same whether selected or not, and a cell of
    // kind -1 shows no background.
    if (cell.getWall())
        return n.wall;
    if (cell.getBlockIconType() == -1)
        return n.blank;
    return cell.getSelected() ? n.selected : n.unselected;
}

const std::string& icon(const BlockCell& cell, const FrameExists& exists)
{
    const Names& n = names();
    if (cell.getWall())
        return n.blank;
    const int kind = cell.getBlockIconType();
    if (cell.getSelected()) {
        const std::string& selected = kindName(kind, true);
        // An empty function counts as the selected frame not being there, so the normal icon is
        // used.
        if (exists && exists(selected))
            return selected;
        return kindName(kind, false);
    }
    if (kind == -1)
        return n.blank;
    return kindName(kind, false);
}

const std::string& ice(const BlockCell& cell)
{
    return cell.getLocked() ? names().ice : names().blank;
}

const std::string& badge(int additionProp)
{
    // Static because a reference to it is returned; a plain local would be gone by then.
    static const std::string unchanged;
    if (additionProp > 9)
        return unchanged;
    // Negative values share slot 0, and values above 9 have already returned, so the index below
    // stays within the ten slots.
    if (additionProp < 0)
        return names().badges[0];
    return names().badges[static_cast<size_t>(additionProp)];
}

} // namespace block_look
