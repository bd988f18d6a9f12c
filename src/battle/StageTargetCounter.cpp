/*
 * Keeps one countdown per picture kind and tells when all have reached zero. A caller looks an
 * item up with findItem, passes it to collectFrom, and then calls checkGameOver, which alone
 * updates the flag isGameOver returns.
 */
#include "battle/StageTargetCounter.h"

StageTargetCounter::StageTargetCounter(const std::vector<StageThunderInfo>& targets)
{
    for (const StageThunderInfo& t : targets)
        m_items.insert_or_assign(t.getElimBlockType(), Item(t.getElimBlockType(), t.getElimBlockCount(), t.getRate()));
}

TargetItemReport* StageTargetCounter::findItem(int kind)
{
    auto it = m_items.find(kind);
    return it == m_items.end() ? nullptr : &it->second;
}

void StageTargetCounter::collectFrom(const eng::Vec2&, int, TargetItemReport* item)
{
    // The cast holds only for items handed out by this counter.
    static_cast<Item*>(item)->subBlockCount();
    ++m_collected;
}

void StageTargetCounter::checkGameOver()
{
    // Without targets the loop below would leave `all` true and end the game at once.
    if (m_items.empty())
        return;
    bool all = true;
    for (const auto& entry : m_items)
        all = all && entry.second.isFull();
    m_gameOver = all;
}

std::vector<TargetItemReport*> StageTargetCounter::getCatcherItems()
{
    std::vector<TargetItemReport*> items;
    for (auto& entry : m_items)
        items.push_back(&entry.second);
    return items;
}

int StageTargetCounter::remaining() const
{
    int n = 0;
    for (const auto& entry : m_items)
        n += entry.second.getBlockCount();
    return n;
}
