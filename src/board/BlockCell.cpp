/*
 * Changes a cell's fields through setters that write the field first, then raise the shared
 * revision if the board rules read it, and last ask refreshLook to redraw, so an override already
 * sees the new value. resetBlock and swapBlock go mostly through these setters, so the pictures
 * follow without further calls.
 */
#include "board/BlockCell.h"

#include "props/PropEffectTypes.h"

int BlockCell::collectCoinMulti() const
{
    switch (m_additionProp) {
    case Multi2: return 2;
    case Multi4: return 4;
    default: return 1;
    }
}

int BlockCell::collectScoreMulti() const
{
    switch (m_additionProp) {
    case Multi2: return 3;
    case Multi4: return 7;
    default: return 1;
    }
}

void BlockCell::setLocked(bool locked)
{
    m_locked = locked;
    refreshLook(LookIce);
}

void BlockCell::setWall(bool wall)
{
    m_wall = wall;
    noteStateChange();
    refreshLook(LookBackground | LookIcon);
}

void BlockCell::setSelected(bool selected)
{
    m_selected = selected;
    refreshLook(LookBackground | LookIcon);
}

void BlockCell::setBlockIconType(int kind)
{
    m_blockIconType = kind;
    noteStateChange();
    refreshLook(LookBackground | LookIcon);
}

void BlockCell::setAdditionProp(int prop)
{
    m_additionProp = prop;
    refreshLook(LookBadge);
}

void BlockCell::setOpacity(uint8_t opacity)
{
    m_opacity = opacity;
}

void BlockCell::resetBlock()
{
    setLocked(false);
    setWall(false);
    m_score = 100;
    m_elim = true;
    m_eliming = false;
    // Covers the direct writes to m_elim and m_eliming above, which bypass the setters that would
    // count them.
    noteStateChange();
    setSelected(false);
    setBlockIconType(-1);
    m_hatch = false;
    setAdditionProp(0);
}

void BlockCell::swapBlock(BlockCell& other)
{
    // The cell's own values are saved first because the setters below overwrite them. Swapping a
    // cell with itself leaves its fields as they were but still raises the revision.
    const int kind = m_blockIconType;
    const bool elim = m_elim;
    const bool hatch = m_hatch;
    const uint8_t opacity = m_opacity;
    setBlockIconType(other.m_blockIconType);
    setElim(other.m_elim);
    setHatch(other.m_hatch);
    setOpacity(other.m_opacity);
    other.setBlockIconType(kind);
    other.setElim(elim);
    other.setHatch(hatch);
    other.setOpacity(opacity);
}

void BlockCell::initForHatch()
{
    m_elim = true;
    m_hatch = true;
    noteStateChange();
    setOpacity(0);
}
