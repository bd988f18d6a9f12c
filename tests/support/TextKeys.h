#pragma once

#include <string>
#include <vector>

/// Every fixed text key the screens ask for, and the keys they build at run
/// time; one list, so the language file and the text lookup are held to the same keys.
inline std::vector<std::string> askedTextKeys() {
    std::vector<std::string> keys = {
        "aboutTitle", "guideClassicWel", "guideThunderWel", "guideSkill", "guideGateWel1", "guideLuckyBox",
        "guideGateHard", "achieveDoneTitle", "achieveDoneMsg", "totalCoin", "topScores", "btnChampionGrand",
        "btnChampionMonth", "btnChampionWeek", "btnChampionDay", "stage", "gameOverFail", "gateTargetMsg0",
        "gateTargetMsg1", "guideGateWel2", "guideGateIce", "gatePassBossTitle", "gatePassBossMsg", "gateRound",
        "guideGateRounds", "guideGateBoss", "gatePropUnlock1", "gatePropUnlock2", "gatePropChoose", "free",
        "selected", "totalCost", "dailyMission", "dailyMissionDrawed", "stageBoss", "gateDspNormal",
        "gateDspMedium", "gateDspHard", "gateDspCrazy", "dspGateTip", "dspGateRelayout", "dspGateBomb",
        "dspGateTimeFreeze", "itemShopDspDefault", "digTipDsp", "digCoolDownDsp", "dailyMissionTip",
        "dailyMissionComplete", "dailyAwardsMsg1", "dailyAwardsMsg2", "dailyAwardsMsg2s", "achieveAwardDsp",
        "userAchieveAward", "userAchieveGame1", "userAchieveGame2", "userAchieveGateFailed1",
        "userAchieveGateFailed2", "userAchieveProp1", "userAchieveProp2", "userAchieveRevive1",
        "userAchieveRevive2", "userAchieveStar1", "userAchieveStar2", "luckyKeys", "exchangeTitle",
        "giftPackDoneMsg", "achieveTitle", "digPage"};
    for (int i = 1; i <= 6; ++i) keys.push_back("aboutCenterMsg" + std::to_string(i));
    for (int i = 0; i <= 11; ++i) keys.push_back("marqueeMsg" + std::to_string(i));
    // Free-play boosters 0-7 and the stage props 9-12.
    for (int i = 0; i <= 12; ++i) {
        if (i != 8) keys.push_back("propChooseItemDsp" + std::to_string(i));
    }
    for (int i = 0; i <= 7; ++i) keys.push_back("itemShopDsp" + std::to_string(i));
    return keys;
}

/// The second halves of the texts built around a number (a first key, the
/// number, a second key: "dailyAwardsMsg1", 3, "dailyAwardsMsg2"). A language
/// whose words put the number last ("Day 3") leaves them empty.
inline bool isTextAfterNumber(const std::string& key) {
    static const std::vector<std::string> tails = {
        "gatePropUnlock2",  "dailyAwardsMsg2",   "dailyAwardsMsg2s", "userAchieveRevive2",    "userAchieveProp2",
        "userAchieveStar2", "userAchieveGame2",  "userAchieveGateFailed2"};
    for (const std::string& tail : tails) {
        if (key == tail) return true;
    }
    return false;
}
