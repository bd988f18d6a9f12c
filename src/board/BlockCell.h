#pragma once

#include <cstdint>

/// The rule state of one board cell: what a block is (empty, showing a picture,
/// a wall, locked in ice, being eliminated, waiting to hatch) without any of
/// its pictures. Plain data, so the link rules and shuffles run without the
/// engine; `BattleBlock` adds the node and redraws through `refreshLook`.
class BlockCell {
public:
    enum BlockFormTypes {
        FormNone = 0,
        FormNormal = 1,
        FormWall = 2,
        FormIce = 3,
    };

    BlockCell() = default;
    virtual ~BlockCell() = default;
    BlockCell(const BlockCell&) = delete;
    BlockCell& operator=(const BlockCell&) = delete;

    // Derived predicates; each is a pure function of the fields.
    /// Blocks a link path; also the test for an occupied cell in every pair search.
    bool isBarrier() const { return !m_elim && !m_eliming; }
    /// May be touched and picked.
    bool hasElimCap() const { return !m_elim && !m_eliming && !m_border && !m_wall && !m_locked; }
    /// Shows a block (for choosing the block nearest to a touch).
    bool hasBlockFacade() const { return !m_elim || m_eliming; }
    bool canSwapAsSrc() const { return !m_wall && !m_elim && !m_eliming; }
    bool canSwapAsDest() const { return !m_elim && !m_eliming && !m_border && !m_wall; }
    /// An empty field cell that can receive a new block.
    bool canHatch() const { return !m_border && m_elim && !m_hatch; }
    bool hasAdditionProp() const { return m_additionProp != 0; }

    /// 2 for Multi2, 4 for Multi4, else 1.
    int collectCoinMulti() const;
    /// 3 for Multi2, 7 for Multi4, else 1 (applied when the score is collected).
    int collectScoreMulti() const;

    BlockFormTypes getFormType() const { return m_formType; }
    void setFormType(BlockFormTypes type) { m_formType = type; }
    bool getElim() const { return m_elim; }
    void setElim(bool elim) { m_elim = elim; noteStateChange(); }
    bool getLocked() const { return m_locked; }
    void setLocked(bool locked);
    bool getWall() const { return m_wall; }
    void setWall(bool wall);
    bool getBorder() const { return m_border; }
    void setBorder(bool border) { m_border = border; noteStateChange(); }
    bool getEliming() const { return m_eliming; }
    void setEliming(bool eliming) { m_eliming = eliming; noteStateChange(); }
    bool getSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool getHatch() const { return m_hatch; }
    void setHatch(bool hatch) { m_hatch = hatch; noteStateChange(); }
    float getPropDurTime() const { return m_propDurTime; }
    void setPropDurTime(float seconds) { m_propDurTime = seconds; }
    int getScore() const { return m_score; }
    void setScore(int score) { m_score = score; }
    int getIndex() const { return m_index; }
    void setIndex(int index) { m_index = index; noteStateChange(); }
    int getRow() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int getColumn() const { return m_column; }
    void setColumn(int column) { m_column = column; }
    int getBlockIconType() const { return m_blockIconType; }
    void setBlockIconType(int kind);
    int getAdditionProp() const { return m_additionProp; }
    void setAdditionProp(int prop);
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setOpacity(uint8_t opacity);

    /// Returns the cell to the empty state; border, form type, opacity and
    /// place survive. The block adds the hint and prop-timer steps around it.
    virtual void resetBlock();
    /// Exchanges picture kind, emptiness, hatching and opacity with `other`
    /// through the setters; lock, wall, border, score, prop, selection and form
    /// stay with their cells.
    void swapBlock(BlockCell& other);
    /// An invisible block waiting to appear.
    void initForHatch();

    /// Goes up by at least one with every write to what decides where blocks
    /// are (emptiness, elimination, wall, border, hatching, picture kind and
    /// index of any cell, whether or not the value differs; resets, swaps and
    /// hatch set-ups included) and to any grid's cells or alive list. Equal
    /// readings mean none of that changed anywhere in between, so a check of
    /// those rules need not read the board again. Locks, picks, scores, props,
    /// opacity and places do not count. Battles run on the engine's one thread.
    static std::uint64_t stateRevision() { return s_stateRevision; }
    static void noteStateChange() { ++s_stateRevision; }

protected:
    enum LookParts : unsigned {
        LookBackground = 1u << 0,
        LookIcon = 1u << 1,
        LookIce = 1u << 2,
        LookBadge = 1u << 3,
    };
    /// Called after a field that a picture shows has changed (background is
    /// always refreshed before icon). The plain cell has nothing to redraw.
    virtual void refreshLook(unsigned /*parts*/) {}

private:
    static inline std::uint64_t s_stateRevision = 0;

    BlockFormTypes m_formType = FormNone;
    bool m_elim = true;        ///< the cell is empty
    bool m_locked = false;     ///< locked in ice
    bool m_wall = false;
    bool m_border = false;     ///< part of the always-empty ring; set once
    bool m_eliming = false;    ///< its elimination is due or running
    bool m_selected = false;   ///< the player's current pick
    bool m_hatch = false;      ///< holds a block waiting to appear
    float m_propDurTime = 3.0f;
    int m_score = 100;
    int m_index = 0;
    int m_row = 0;
    int m_column = 0;
    int m_blockIconType = -1;  ///< picture kind 0..18, -1 none
    int m_additionProp = 0;    ///< a PropEffectTypes value
    uint8_t m_opacity = 255;
};
