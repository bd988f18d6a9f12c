/*
 * Maps a pair of mode and sub-mode to a creator and keeps a bare pointer to the last mode made.
 * The constructor fills in the four built-in pairs, so they are present from the first call of
 * shared(). A dying mode has to be reported through forget, since the pointer does not keep it
 * alive.
 */
#include "battle/BattleModeFactory.h"

#include "battle/BattleModeClassic.h"
#include "battle/BattleModeThunder.h"
#include "battle/GateBattleModeClassic.h"
#include "battle/GateBattleModeThunder.h"
#include "engine/core/Log.h"

BattleModeFactory& BattleModeFactory::shared()
{
    static BattleModeFactory factory;
    return factory;
}

BattleModeFactory::BattleModeFactory()
{
    registerCreator(Main, Classic, [] { return BattleModeClassic::create(); });
    registerCreator(Main, Thunder, [] { return BattleModeThunder::create(); });
    registerCreator(Gate, Classic, [] { return GateBattleModeClassic::create(); });
    registerCreator(Gate, Thunder, [] { return GateBattleModeThunder::create(); });
}

void BattleModeFactory::registerCreator(GameModes mode, GameSubModes subMode, Creator creator)
{
    m_creators[{mode, subMode}] = std::move(creator);
}

BattleMode* BattleModeFactory::createBattleMode(int mode, int subMode)
{
    auto it = m_creators.find({mode, subMode});
    if (it == m_creators.end()) {
        eng::Log::printf("createBattleMode error! unknow mode=%d subMode=%d", mode, subMode);
        return m_battleMode;
    }
    m_battleMode = it->second();
    return m_battleMode;
}

void BattleModeFactory::forget(const BattleMode* mode)
{
    // The comparison matters when an old mode dies after its successor was created: the newer
    // pointer must survive.
    if (m_battleMode == mode)
        m_battleMode = nullptr;
}
