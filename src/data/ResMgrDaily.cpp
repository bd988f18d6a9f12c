// The daily sign-in award, the daily mission and the sign-in event: the
// bookkeeping behind them, kept apart from the rest of the facade.
#include "data/ResMgr.h"

#include "data/ClientUtils.h"
#include "data/PlayerPayment.h"
#include "data/UserSettings.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

constexpr int kLadderDays = 7;
constexpr int kLadder[kLadderDays] = {588, 788, 988, 1388, 1688, 2088, 2388};
constexpr int64_t kEventSeconds = 432000;

UserSettings& settings() { return UserSettings::shared(); }

using Date = std::tuple<int, int, int>;

Date dateOf(const std::string& dateTime) {
    int year = 1970, month = 1, day = 1;
    std::sscanf(dateTime.c_str(), "%4d-%2d-%2d", &year, &month, &day);
    return {year, month, day};
}

// True when today's GMT date comes after the stored one. The dates are compared
// as whole dates: field by field on its own, a draw stamped on 2026-01-05 would
// be due again on 2025-12-20 (12 > 1), so a clock set back would pay twice.
bool dayPassedSince(const std::string& dateTime) {
    if (dateTime.empty()) return true;
    std::string now;
    ClientUtils::getCurrGMTDateTime(now);
    return dateOf(now) > dateOf(dateTime);
}

std::string nowGMT() {
    std::string now;
    ClientUtils::getCurrGMTDateTime(now);
    return now;
}

} // namespace

bool ResMgr::hasDailyAward() const { return dayPassedSince(settings().getString("dailyDrawTime", "")); }

int ResMgr::getDailyDrawDayNum() const { return settings().getInt("dailyDrawDays", 1); }

int ResMgr::getAwardByDayNum(int day) {
    if (day < 1 || day > kLadderDays) {
        eng::Log::printf("DailyLayer::getAwardByDayNum day error! day=%d", day);
        return 0;
    }
    return kLadder[day - 1];
}

bool ResMgr::drawDailyAward() {
    if (!hasDailyAward()) return false;
    PlayerPayment payment;
    const int day = getDailyDrawDayNum();
    incCoin(getAwardByDayNum(day));
    // A day number outside the ladder (a damaged file) starts it again rather
    // than counting on past 7 and paying nothing for ever.
    settings().setInt("dailyDrawDays", day >= 1 && day < kLadderDays ? day + 1 : 1);
    settings().setString("dailyDrawTime", nowGMT());
    return payment.commit();
}

bool ResMgr::hasMissionToDraw() const { return dayPassedSince(settings().getString("missionDrawTime", "")); }
bool ResMgr::getMissionTip() const { return settings().getBool("missionTip", true); }
void ResMgr::setMissionTip(bool on) { settings().setBool("missionTip", on); }
int ResMgr::getMissionNeedScores() const { return settings().getInt("missionNeedScores", 0); }
void ResMgr::setMissionNeedScores(int n) { settings().setInt("missionNeedScores", n); }
int ResMgr::getMissionScores() const { return settings().getInt("missionScores", 0); }
void ResMgr::setMissionScores(int n) { settings().setInt("missionScores", n); }

bool ResMgr::dailyMissionTipNew() const { return hasMissionToDraw() && getMissionTip(); }

bool ResMgr::dailyMissionCompleted() const {
    return hasMissionToDraw() && getMissionScores() >= getMissionNeedScores();
}

bool ResMgr::drawDailyMission() {
    if (!dailyMissionCompleted()) return false;
    PlayerPayment payment;
    settings().setString("missionDrawTime", nowGMT());
    setMissionTip(true);
    // The score only ever grows; left whole, every later mission would be
    // complete the moment it is announced. Points beyond the target carry over.
    setMissionScores(std::max(0, getMissionScores() - std::max(0, getMissionNeedScores())));
    return payment.commit();
}

bool ResMgr::isSignedEvent() const { return settings().getBool("configEventSign", false); }

void ResMgr::signEvent() {
    settings().setBool("configEventSign", true);
    settings().setInt("configEventSignTime", static_cast<int>(ClientUtils::getSinceSec()));
}

bool ResMgr::hasEventAward() const {
    if (!isSignedEvent()) return false;
    return ClientUtils::getSinceSec() - settings().getInt("configEventSignTime", 0) >= kEventSeconds;
}
