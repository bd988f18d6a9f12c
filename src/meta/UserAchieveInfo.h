#pragma once

/// The achievement counters and, per kind, the requirement of the last level
/// claimed (0 = none).
class UserAchieveInfo final {
public:
    enum UserAchieveTypes {
        AchieveNone = 0,
        AchieveRevive = 3,
        AchieveProp = 4,
        AchieveStar = 5,
        AchieveGame = 6,
        AchieveGateFailed = 7,
    };

    int getAchieveRevive() const { return m_achieveRevive; }
    void setAchieveRevive(int v) { m_achieveRevive = v; }
    int getAchieveDrawRevive() const { return m_achieveDrawRevive; }
    void setAchieveDrawRevive(int v) { m_achieveDrawRevive = v; }
    int getAchieveProp() const { return m_achieveProp; }
    void setAchieveProp(int v) { m_achieveProp = v; }
    int getAchieveDrawProp() const { return m_achieveDrawProp; }
    void setAchieveDrawProp(int v) { m_achieveDrawProp = v; }
    int getAchieveStar() const { return m_achieveStar; }
    void setAchieveStar(int v) { m_achieveStar = v; }
    int getAchieveDrawStar() const { return m_achieveDrawStar; }
    void setAchieveDrawStar(int v) { m_achieveDrawStar = v; }
    int getAchieveGame() const { return m_achieveGame; }
    void setAchieveGame(int v) { m_achieveGame = v; }
    int getAchieveDrawGame() const { return m_achieveDrawGame; }
    void setAchieveDrawGame(int v) { m_achieveDrawGame = v; }
    int getAchieveGateFailed() const { return m_achieveGateFailed; }
    void setAchieveGateFailed(int v) { m_achieveGateFailed = v; }
    int getAchieveDrawGateFailed() const { return m_achieveDrawGateFailed; }
    void setAchieveDrawGateFailed(int v) { m_achieveDrawGateFailed = v; }

    /// The counter of a kind; any other kind logs and gives 0.
    int getAchieveByType(int type) const;
    /// The claimed amount of a kind; any other kind logs and gives 0.
    int getAchieveDrawByType(int type) const;
    /// Sets the claimed amount of a kind; answers false for any other kind.
    bool setAchieveDrawByType(int type, int amount);

private:
    int m_achieveRevive = 0;
    int m_achieveDrawRevive = 0;
    int m_achieveProp = 0;
    int m_achieveDrawProp = 0;
    int m_achieveStar = 0;
    int m_achieveDrawStar = 0;
    int m_achieveGame = 0;
    int m_achieveDrawGame = 0;
    int m_achieveGateFailed = 0;
    int m_achieveDrawGateFailed = 0;
};
