#pragma once

#include "battle/screen/BattleReports.h"
#include "stage/StageThunderInfo.h"

#include <map>
#include <vector>

/// The targets of a thunder stage counted without pictures, for boards that
/// show no target panel (headless battles, the stand-in board): one item per
/// picture kind (99 for ice), counting down as blocks are collected.
class StageTargetCounter final : public TargetPanelReport {
public:
    class Item final : public TargetItemReport {
    public:
        Item(int type, int count, int rate) : m_type(type), m_count(count), m_rate(rate) {}
        bool isFull() const override { return m_count <= 0; }
        int getBlockType() const override { return m_type; }
        int getBlockRate() const override { return m_rate; }
        int getBlockCount() const { return m_count; }
        void subBlockCount() { m_count = m_count > 0 ? m_count - 1 : 0; }

    private:
        int m_type;
        int m_count; ///< still to collect
        int m_rate;
    };

    /// One item per target; a later target of the same kind replaces the earlier.
    explicit StageTargetCounter(const std::vector<StageThunderInfo>& targets);

    bool catcherEmpty() const override { return m_items.empty(); }
    TargetItemReport* findItem(int kind) override;
    void collectFrom(const eng::Vec2& point, int kind, TargetItemReport* item) override;
    void checkGameOver() override;
    bool isGameOver() const override { return m_gameOver; }
    std::vector<TargetItemReport*> getCatcherItems() override;

    /// Blocks still to collect, over every item.
    int remaining() const;
    int getCollected() const { return m_collected; }

private:
    std::map<int, Item> m_items;
    bool m_gameOver = false;
    int m_collected = 0;
};
