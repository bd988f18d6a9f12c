/*
 * Tracks achievements as ladders of required amounts and pays out one level at a time. Loading
 * builds the ladders and then one entry per listed type; each entry is derived from two stored
 * numbers, the player's counter and the amount already drawn. A claim refreshes its entry, pays
 * the awards, stores the level's requirement as the new drawn amount and rebuilds the list.
 * Loading must come first, since claims and reloads work only on existing entries.
 */
#include "meta/AchieveDataLoader.h"

#include "data/PlayerDataHooks.h"
#include "data/PlayerPayment.h"
#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "engine/core/Log.h"
#include "meta/UserAchieveInfo.h"

#include <algorithm>

namespace {

// These prop numbers go into the awards of the prop ladder and reach PlayerPayment::addProp
// unchanged when a level is claimed.
constexpr int kGateTip = 9;
constexpr int kGateBomb = 11;
constexpr int kGateTimeFreeze = 12;
constexpr int kRefreshAll = 0;

using Ladder = std::vector<AchieveRequireInfo>;

// Builds a ladder whose levels each give a single award of one type. Levels must be listed in
// rising order, because the progress code takes the first one above the drawn amount and treats
// the last as the highest. The prop type of -1 goes unread for coins, gems and hp.
Ladder ladderOf(std::initializer_list<std::pair<int, int>> levels, int awardType, int propType = -1) {
    Ladder ladder;
    for (const auto& [req, amount] : levels) ladder.emplace_back(req, std::vector<StageAwardInfo>{{awardType, amount, propType}});
    return ladder;
}

// The text keys for what stands before and after the required amount in a description.
struct DspKeys {
    const char* first;
    const char* second;
};

// Answers false and leaves keys untouched for a type without texts, so the caller must check the
// result before using them.
bool dspKeysOf(int type, DspKeys& keys) {
    switch (type) {
    case UserAchieveInfo::AchieveRevive: keys = {"userAchieveRevive1", "userAchieveRevive2"}; return true;
    case UserAchieveInfo::AchieveProp: keys = {"userAchieveProp1", "userAchieveProp2"}; return true;
    case UserAchieveInfo::AchieveStar: keys = {"userAchieveStar1", "userAchieveStar2"}; return true;
    case UserAchieveInfo::AchieveGame: keys = {"userAchieveGame1", "userAchieveGame2"}; return true;
    case UserAchieveInfo::AchieveGateFailed: keys = {"userAchieveGateFailed1", "userAchieveGateFailed2"}; return true;
    default: return false;
    }
}

} // namespace

void AchieveDataLoader::loadRequireConfig() {
    m_requireInfos.clear();
    Ladder& revive = m_requireInfos[UserAchieveInfo::AchieveRevive];
    revive = ladderOf({{1, 5}, {3, 10}, {6, 10}, {12, 15}, {16, 20}, {20, 30}, {30, 40}, {50, 50}, {80, 60},
                       {120, 70}, {180, 80}, {260, 100}, {360, 160}, {480, 200}},
                      StageAwardInfo::Gem);
    // Written level by level because the prop changes along the ladder, while ladderOf gives every
    // level the same one.
    Ladder& prop = m_requireInfos[UserAchieveInfo::AchieveProp];
    prop.emplace_back(1, std::vector<StageAwardInfo>{{StageAwardInfo::Prop, 1, kGateTip}});
    prop.emplace_back(10, std::vector<StageAwardInfo>{{StageAwardInfo::Prop, 2, kGateTip}});
    prop.emplace_back(50, std::vector<StageAwardInfo>{{StageAwardInfo::Prop, 2, kGateBomb}});
    prop.emplace_back(100, std::vector<StageAwardInfo>{{StageAwardInfo::Prop, 6, kGateTip}});
    prop.emplace_back(200, std::vector<StageAwardInfo>{{StageAwardInfo::Prop, 4, kGateTimeFreeze}});
    prop.emplace_back(500, std::vector<StageAwardInfo>{{StageAwardInfo::Prop, 15, kGateTip}});
    prop.emplace_back(1000, std::vector<StageAwardInfo>{{StageAwardInfo::Prop, 15, kGateBomb}});
    m_requireInfos[UserAchieveInfo::AchieveStar] =
        ladderOf({{10, 800}, {30, 1000}, {50, 2000}, {80, 4000}, {100, 6000}, {160, 8000}, {220, 9000}, {280, 10000},
                  {360, 12000}, {450, 14000}, {550, 16000}, {650, 18000}, {800, 20000}, {900, 25000}},
                 StageAwardInfo::Coin);
    m_requireInfos[UserAchieveInfo::AchieveGame] =
        ladderOf({{10, 1}, {20, 2}, {40, 3}, {80, 4}, {150, 5}, {220, 6}, {350, 7}, {500, 8}, {700, 9}, {900, 10},
                  {1200, 11}, {1500, 12}, {2000, 16}, {3000, 20}},
                 StageAwardInfo::Hp);
    // Creates the type with an empty ladder: its required amount is then 0 and it can never become
    // completed.
    m_requireInfos[UserAchieveInfo::AchieveGateFailed].clear();
}

const std::vector<AchieveRequireInfo>& AchieveDataLoader::getRequireInfos(int type) const {
    // Shared empty ladder, so that an unknown type still yields a valid reference.
    static const std::vector<AchieveRequireInfo> kNone;
    auto it = m_requireInfos.find(type);
    return it == m_requireInfos.end() ? kNone : it->second;
}

void AchieveDataLoader::loadAchieveData() {
    loadRequireConfig();
    m_achieveInfos.clear();
    for (int type : {UserAchieveInfo::AchieveRevive, UserAchieveInfo::AchieveProp, UserAchieveInfo::AchieveStar,
                     UserAchieveInfo::AchieveGame}) {
        AchieveInfo info;
        info.setItemType(type);
        updateProgressStatus(info);
        m_achieveInfos.push_back(info);
    }
}

// Derives an entry from the stored counter and drawn amount. With a revive counter of 7 and 3
// drawn, the next level is 6: it is completed, awards 10 gems and shows "7/6". Once 6 is drawn the
// next level is 12, and the entry shows "7/12" and is not completed.
void AchieveDataLoader::updateProgressStatus(AchieveInfo& info) {
    // Cleared first, so that every early return below leaves the entry unclaimable.
    info.setCompleted(false);
    const int type = info.getItemType();
    if (type == UserAchieveInfo::AchieveNone) return;
    DspKeys keys{};
    if (!dspKeysOf(type, keys)) {
        eng::Log::printf("AchieveDataLoader updateProgressStatus unknown item type! type=%d", type);
        return;
    }
    const UserAchieveInfo& user = UserSettings::shared().getUserAchieveInfo();
    const int counter = user.getAchieveByType(type);
    const int drawn = user.getAchieveDrawByType(type);
    // A -1 from either lookup is treated as an error; the entry's texts stay as they were.
    if (counter == -1 || drawn == -1) {
        eng::Log::printf("AchieveDataLoader updateProgressStatus check amount error!");
        return;
    }
    const Ladder& ladder = getRequireInfos(type);
    // Stands when every level has been drawn: the loop then finds nothing, the entry stays not
    // completed and the texts show the top requirement.
    int required = ladder.empty() ? 0 : ladder.back().getReqAmount();
    for (const AchieveRequireInfo& level : ladder) {
        // The drawn amount is the requirement of the last level claimed, so levels up to it are
        // skipped. Only the next level is considered, even if the counter has passed several; they
        // are claimed one after another.
        if (level.getReqAmount() <= drawn) continue;
        required = level.getReqAmount();
        info.setCompleted(counter >= required);
        info.setAwards(level.getAwards());
        info.setReqAmount(required);
        info.setDrawAmount(drawn);
        break;
    }
    const PlayerDataHooks& hooks = PlayerDataHooks::shared();
    info.setAchieveDsp(hooks.text(keys.first) + std::to_string(required) + hooks.text(keys.second));
    info.setHandlingDsp(std::to_string(counter) + "/" + std::to_string(required));
}

// Refreshes without sorting, so positions in the list hold; a changed completed state moves the
// entry only at the next sort.
void AchieveDataLoader::reloadAchieveData(int type) {
    for (AchieveInfo& info : m_achieveInfos) {
        if (info.getItemType() == type) updateProgressStatus(info);
    }
}

void AchieveDataLoader::reloadAchieveData() {
    for (AchieveInfo& info : m_achieveInfos) updateProgressStatus(info);
    sortData();
}

// Sorts the member list in place and returns it, so references to single entries taken earlier may
// now show another type.
std::vector<AchieveInfo>& AchieveDataLoader::getAchieveItemInfosBySort() {
    sortData();
    return m_achieveInfos;
}

// An unknown type is logged and answered with the first entry, so a caller that is unsure of the
// type should compare the entry's own.
AchieveInfo& AchieveDataLoader::getAchieveItemInfoByType(int type) {
    for (AchieveInfo& info : m_achieveInfos) {
        if (info.getItemType() == type) return info;
    }
    eng::Log::printf("AchieveDataLoader get info error!! type=%d", type);
    if (m_achieveInfos.empty()) {
        // Only before the first load: answer a neutral entry rather than none.
        static AchieveInfo empty;
        // Reset on each call because callers may have written through the reference returned
        // before.
        empty = AchieveInfo();
        return empty;
    }
    return m_achieveInfos.front();
}

void AchieveDataLoader::sortData() {
    std::stable_sort(m_achieveInfos.begin(), m_achieveInfos.end(),
                     [](const AchieveInfo& a, const AchieveInfo& b) { return a.getItemType() < b.getItemType(); });
    // Brings completed entries to the front. Being stable, it keeps the type order within both
    // groups: types 1, 2, 3, 4 with only 3 completed become 3, 1, 2, 4.
    std::stable_partition(m_achieveInfos.begin(), m_achieveInfos.end(),
                          [](const AchieveInfo& a) { return a.getCompleted(); });
}

bool AchieveDataLoader::drawAchieve(int type) {
    AchieveInfo* info = nullptr;
    for (AchieveInfo& candidate : m_achieveInfos) {
        if (candidate.getItemType() == type) {
            info = &candidate;
            break;
        }
    }
    // Claiming what is not completed would pay a level twice or before its time.
    if (!info) return false;
    // Refreshed from the stored numbers because the entry may be older than the counter or the
    // last claim.
    updateProgressStatus(*info);
    if (!info->getCompleted()) return false;

    // The awards and the claim are stored together: a failed write or a kill pays
    // the level once or not at all, and an unpaid level stays claimable.
    ResMgr& res = ResMgr::shared();
    // Opened before the first award and committed after the drawn amount is set, so that the
    // payment covers both.
    PlayerPayment payment;
    for (const StageAwardInfo& award : info->getAwards()) {
        switch (award.getAwardType()) {
        case StageAwardInfo::Coin: res.incCoin(award.getAwardAmount()); break;
        case StageAwardInfo::Hp: res.incHp(award.getAwardAmount()); break;
        case StageAwardInfo::Prop: payment.addProp(award.getPropType(), award.getAwardAmount()); break;
        case StageAwardInfo::Gem: res.incGem(award.getAwardAmount()); break;
        // An unknown award type is logged and skipped; the level's other awards are still paid.
        default: eng::Log::printf("AchieveItem draw award type error!! type=%d", award.getAwardType()); break;
        }
    }
    // Storing the requirement rather than the counter keeps the higher levels claimable: a counter
    // of 7 on level 6 stores 6.
    if (!UserSettings::shared().getUserAchieveInfo().setAchieveDrawByType(type, info->getReqAmount())) {
        eng::Log::printf("AchieveItem draw award type error!!");
    }
    const bool paid = payment.commit();
    PlayerDataHooks::shared().callRefreshBarPanel(kRefreshAll);
    // Sorts the list, after which info may point at a different achievement and must not be used.
    reloadAchieveData();
    return paid;
}
