/*
 * Translates an achievement kind into the matching pair of fields, the running counter and the
 * claimed amount, so callers can handle the kinds by number. A new kind needs a case in all three
 * switches.
 */
#include "meta/UserAchieveInfo.h"

#include "engine/core/Log.h"

int UserAchieveInfo::getAchieveByType(int type) const {
    switch (type) {
    case AchieveRevive: return m_achieveRevive;
    case AchieveProp: return m_achieveProp;
    case AchieveStar: return m_achieveStar;
    case AchieveGame: return m_achieveGame;
    case AchieveGateFailed: return m_achieveGateFailed;
    // The 0 given here looks the same as a counter that has not moved; the log line is what tells
    // them apart.
    default:
        eng::Log::printf("UserAchieveInfo get achieve data error!!");
        return 0;
    }
}

int UserAchieveInfo::getAchieveDrawByType(int type) const {
    switch (type) {
    case AchieveRevive: return m_achieveDrawRevive;
    case AchieveProp: return m_achieveDrawProp;
    case AchieveStar: return m_achieveDrawStar;
    case AchieveGame: return m_achieveDrawGame;
    case AchieveGateFailed: return m_achieveDrawGateFailed;
    default:
        eng::Log::printf("UserAchieveInfo get achieve draw data error!!");
        return 0;
    }
}

bool UserAchieveInfo::setAchieveDrawByType(int type, int amount) {
    switch (type) {
    case AchieveRevive: m_achieveDrawRevive = amount; return true;
    case AchieveProp: m_achieveDrawProp = amount; return true;
    case AchieveStar: m_achieveDrawStar = amount; return true;
    case AchieveGame: m_achieveDrawGame = amount; return true;
    case AchieveGateFailed: m_achieveDrawGateFailed = amount; return true;
    // Nothing is stored or logged for an unknown kind, so the caller has to check the answer.
    default: return false;
    }
}
