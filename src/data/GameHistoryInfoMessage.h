#pragma once

#include <cstdint>
#include <string>

/// The record of one finished free-play battle, as stored in `GameHistory` and,
/// once per title won, in `GameChampion`. Champion bits: 1 all-time, 2 month,
/// 4 week, 8 day.
class GameHistoryInfoMessage final {
public:
    GameHistoryInfoMessage() { clear(); }

    void clear();
    void dumpInfo() const;

    int getRecId() const { return m_recId; }
    void setRecId(int v) { m_recId = v; }
    int getChampionRank() const { return m_championRank; }
    void setChampionRank(int v) { m_championRank = v; }
    int getGameMode() const { return m_gameMode; }
    void setGameMode(int v) { m_gameMode = v; }
    int getGameSubMode() const { return m_gameSubMode; }
    void setGameSubMode(int v) { m_gameSubMode = v; }
    int getGameTime() const { return m_gameTime; }
    void setGameTime(int v) { m_gameTime = v; }
    int getScore() const { return m_score; }
    void setScore(int v) { m_score = v; }
    int getTopScore() const { return m_topScore; }
    void setTopScore(int v) { m_topScore = v; }
    int getCoinNumPlus() const { return m_coinNumPlus; }
    void setCoinNumPlus(int v) { m_coinNumPlus = v; }
    int getCoinNumTotal() const { return m_coinNumTotal; }
    void setCoinNumTotal(int v) { m_coinNumTotal = v; }
    int getMaxHit() const { return m_maxHit; }
    void setMaxHit(int v) { m_maxHit = v; }
    const std::string& getStartDateTimeGMT() const { return m_startDateTimeGMT; }
    void setStartDateTimeGMT(const std::string& v) { m_startDateTimeGMT = v; }
    const std::string& getStartDateTimeLocal() const { return m_startDateTimeLocal; }
    void setStartDateTimeLocal(const std::string& v) { m_startDateTimeLocal = v; }
    int64_t getStartSecGMT() const { return m_startSecGMT; }
    void setStartSecGMT(int64_t v) { m_startSecGMT = v; }
    int getUploaded() const { return m_uploaded; }
    void setUploaded(int v) { m_uploaded = v; }

private:
    int m_recId;
    int m_championRank;
    int m_gameMode;
    int m_gameSubMode;   ///< stored in the `gameMode` column
    int m_gameTime;      ///< seconds granted in the battle
    int m_score;
    int m_topScore;
    int m_coinNumPlus;   ///< coins won in the battle
    int m_coinNumTotal;  ///< coins owned after the battle
    int m_maxHit;        ///< longest combo
    std::string m_startDateTimeGMT;
    std::string m_startDateTimeLocal;
    int64_t m_startSecGMT;
    int m_uploaded;
};
