/*
 * Resets a battle record to its blank state and writes its fields to the log in one call.
 */
#include "data/GameHistoryInfoMessage.h"

#include "engine/core/Log.h"

// The constructor relies on this to give the numeric members their first values, as the header
// declares them without initialisers; a new number field must be set here too.
void GameHistoryInfoMessage::clear() {
    m_recId = -1;
    m_championRank = 0;
    m_gameMode = 0;
    m_gameSubMode = 0;
    m_gameTime = 0;
    m_score = 0;
    m_topScore = 0;
    m_coinNumPlus = 0;
    m_coinNumTotal = 0;
    m_maxHit = 0;
    m_startDateTimeGMT.clear();
    m_startDateTimeLocal.clear();
    m_startSecGMT = 0;
    m_uploaded = 0;
}

void GameHistoryInfoMessage::dumpInfo() const {
    // Arguments must follow the format's order and types, hence the cast for %lld.
    eng::Log::printf("GameHistoryInfoMessage::dumpInfo m_recId=%d, m_championRank=%d, m_gameMode=%d, m_gameSubMode=%d, "
                     "m_gameTime=%d, m_score=%d, m_topScore=%d, m_coinNumPlus=%d, m_coinNumTotal=%d, m_maxHit=%d, "
                     "m_startDateTimeGMT=%s, m_startDateTimeLocal=%s, m_startSecGMT=%lld, m_uploaded=%d",
                     m_recId, m_championRank, m_gameMode, m_gameSubMode, m_gameTime, m_score, m_topScore,
                     m_coinNumPlus, m_coinNumTotal, m_maxHit, m_startDateTimeGMT.c_str(),
                     m_startDateTimeLocal.c_str(), static_cast<long long>(m_startSecGMT), m_uploaded);
}
