/*
 * Reads the three stage documents into lists, scales map positions to the screen and keeps the
 * player's records for the chosen difficulty. The buttons come first: they create the stage
 * entries, page by page, and the stage document then fills those entries by index, so both counts
 * must match. Values pass through DocReader, which reads missing or misshapen ones as defaults and
 * reports the misshapen ones to the shared StageTest. Progress is a list indexed by stage, so its
 * length is also the number of the next stage to open.
 */
#include "stage/StageMgr.h"

#include "data/DBMgr.h"
#include "data/ResMgr.h"
#include "device/JsonAsset.h"
#include "device/ResolutionUtils.h"
#include "engine/core/Log.h"
#include "props/PropItemTypes.h"

#include <climits>
#include <cmath>

namespace {

const char* const kBtnsFile = "stages/databin0";
const char* const kStagesFile = "stages/databin1";
const char* const kMapFile = "stages/databin2";

StageMgr* g_instance = nullptr;

/// Reads one document's values the way every list and number of the stage
/// files is read: a missing key is 0, "", or an empty list; a value of the
/// wrong shape is reported and read as missing, never thrown on.
class DocReader final {
public:
    DocReader(StageTest& test, const char* file) : m_test(test), m_file(file) {}
    // Sets the index that later reports carry; until it is called they carry -1, which stands for
    // the document as a whole.
    void at(int stage) { m_stage = stage; }

    /// The member `key`, or null when `object` is no object or lacks it.
    static const Json::Value* member(const Json::Value& object, const char* key) {
        // JsonCpp's find accepts only an object or null, so the type is tested first. An explicit
        // null in the document counts as a missing key.
        if (!object.isObject()) return nullptr;
        const Json::Value* value = object.find(key, key + std::char_traits<char>::length(key));
        return value && !value->isNull() ? value : nullptr;
    }

    /// The entries "0", "1", ... of an index-keyed list (arrays are refused).
    std::vector<Json::Value> list(const Json::Value& value, const char* key) {
        std::vector<Json::Value> entries;
        if (value.isNull()) return entries;
        if (!value.isObject()) {
            report(std::string("\"") + key + "\" is not an index-keyed object");
            return entries;
        }
        // The result has as many entries as the object has members, which loadStages relies on
        // when it indexes by stage. With keys "0" and "2" the size is 2: "1" is reported and
        // becomes a null entry, and "2" is not looked up.
        const Json::ArrayIndex count = value.size();
        for (Json::ArrayIndex i = 0; i < count; ++i) {
            const std::string name = std::to_string(i);
            const Json::Value* entry = value.find(name.data(), name.data() + name.size());
            if (!entry) report(std::string("\"") + key + "\" has no member \"" + name + "\"");
            entries.push_back(entry ? *entry : Json::Value());
        }
        return entries;
    }
    std::vector<Json::Value> listMember(const Json::Value& object, const char* key) {
        const Json::Value* value = member(object, key);
        return value ? list(*value, key) : std::vector<Json::Value>();
    }

    /// Whether the key is present (not null).
    static bool has(const Json::Value& object, const char* key) { return member(object, key) != nullptr; }

    int integer(const Json::Value& object, const char* key) {
        const Json::Value* value = member(object, key);
        if (!value) return 0;
        if (value->isNumeric() && !value->isBool()) {
            const double d = value->asDouble();
            // The range is tested before the cast, because converting an out-of-range double to
            // int is undefined. A fraction is cut towards zero, so 2.9 reads as 2.
            if (d >= INT_MIN && d <= INT_MAX) return value->isIntegral() ? value->asInt() : static_cast<int>(d);
            report(std::string("\"") + key + "\" is out of range");
            return 0;
        }
        report(std::string("\"") + key + "\" is not a number");
        return 0;
    }

    double number(const Json::Value& object, const char* key) {
        const Json::Value* value = member(object, key);
        if (!value) return 0;
        if (value->isNumeric() && !value->isBool() && std::isfinite(value->asDouble())) return value->asDouble();
        report(std::string("\"") + key + "\" is not a number");
        return 0;
    }

    std::string text(const Json::Value& object, const char* key) {
        const Json::Value* value = member(object, key);
        if (!value) return {};
        if (value->isString()) return value->asString();
        report(std::string("\"") + key + "\" is not a string");
        return {};
    }

    // Round and cell stay -1, so the report names just file and index, as in: stages/databin1
    // stage 4: "star3" is not a number.
    void report(const std::string& what) { m_test.addFault(StageFault{m_file, m_stage, -1, -1, -1, what}); }

private:
    StageTest& m_test;
    // Kept as a pointer, so the name must outlive the reader; the callers here pass the constants
    // above.
    const char* m_file;
    int m_stage = -1;
};

// On failure the caller's message and the parser's errors go to the log; no fault is added here,
// unlike for a bad value inside a readable document.
bool parseDocument(const char* file, const char* failure, Json::Value& doc) {
    std::string errors;
    if (JsonAsset::load(file, doc, errors)) return true;
    eng::Log::printf("%s\n%s", failure, errors.c_str());
    return false;
}

} // namespace

StageMgr& StageMgr::shared() {
    if (!g_instance) g_instance = new StageMgr();
    return *g_instance;
}

// Resetting the pointer makes a second call do nothing and lets shared() build a new, unloaded
// manager. References obtained before this call are no longer valid.
void StageMgr::destroy() {
    delete g_instance;
    g_instance = nullptr;
}

// Centres the scaled design width on the screen by taking off half the overhang. With s = 0.75 and
// a width of 900, the design is 960 wide and 30 falls off at either side, so x = 640 lands at 480
// - 30 = 450, the middle. On a wider screen the overhang is negative and the shift goes right.
float StageMgr::scaleX(double x, double s, double bestWidth) {
    return static_cast<float>(x * s - (kDesignWidth * s - bestWidth) / 2);
}

void StageMgr::loadStageRes() {
    // Without this guard a second call would append the rounds and the map items again.
    if (m_loaded) return;
    m_stageTest.clearFaults();
    loadBtns();
    // Only stages that were read are worth checking; a failed document has said why.
    if (loadStages()) m_stageTest.parseMaps(m_stages);
    loadStageRecord();
    loadMapInfos();
    // Set even when a document failed, so later calls do not retry until clear() has run.
    m_loaded = true;
}

// Also invalidates references into the three lists. The faults found so far stay in m_stageTest
// until the next loadStageRes().
void StageMgr::clear() {
    m_stages.clear();
    m_records.clear();
    m_mapInfos.clear();
    m_playingStageNum = 0;
    m_loaded = false;
}

bool StageMgr::loadBtns() {
    Json::Value doc;
    if (!parseDocument(kBtnsFile, "Failed to parse stage buttons", doc)) return false;
    return loadBtns(doc);
}

bool StageMgr::loadBtns(const Json::Value& doc) {
    // Entries are appended, so the list must be empty or the stage numbers would shift.
    if (!m_stages.empty()) {
        eng::Log::printf("Please load buttons settings first!!%d", getStagesCount());
        return false;
    }
    DocReader read(m_stageTest, kBtnsFile);
    const std::vector<Json::Value> entries = read.list(doc, "buttons");
    const double s = ResolutionUtils::getBestScale();
    const double w = ResolutionUtils::getBestWidth();
    // The same entries are laid out again for each page, so stage number = page x entries + e.
    // With 20 entries, entry 5 of page 2 is stage 45.
    for (int page = 0; page < kMapPages; ++page) {
        for (size_t e = 0; e < entries.size(); ++e) {
            read.at(static_cast<int>(e));
            // Reading goes from design units to screen units here, except for offsetX. The
            // vertical offset is the page's lift: page 2 at s = 0.75 gives 2 x 720 x 0.75 = 1080.
            const StageBtnInfo button(scaleX(read.number(entries[e], "posX"), s, w),
                                      scaleY(read.number(entries[e], "posY"), s),
                                      static_cast<float>(read.number(entries[e], "offsetX")),
                                      static_cast<float>(page * kPageHeight * s));
            m_stages.emplace_back(button);
        }
    }
    return true;
}

bool StageMgr::loadStages() {
    Json::Value doc;
    if (!parseDocument(kStagesFile, "Failed to parse stages", doc)) return false;
    return loadStages(doc);
}

bool StageMgr::loadStages(const Json::Value& doc) {
    const int members = doc.isObject() ? static_cast<int>(doc.size()) : 0;
    // Checked before anything is filled: 8 pages of 20 buttons need exactly 160 members. On a
    // mismatch the entries keep their buttons but get no rounds, targets or difficulties. A
    // document that is no object counts as 0 members.
    if (m_stages.empty() || members != getStagesCount()) {
        eng::Log::printf("Buttons empty or not equals stages count!!%d:%d", getStagesCount(), members);
        m_stageTest.addFault(StageFault{kStagesFile, -1, -1, -1, -1,
                                        std::to_string(members) + " stages for " + std::to_string(getStagesCount()) +
                                            " buttons: no stage loaded"});
        return false;
    }
    DocReader read(m_stageTest, kStagesFile);
    const std::vector<Json::Value> stages = read.list(doc, "stages");
    for (int k = 0; k < getStagesCount(); ++k) loadStageInfo(k, stages[static_cast<size_t>(k)]);
    return true;
}

void StageMgr::loadStageInfo(int k, const Json::Value& stage) {
    DocReader read(m_stageTest, kStagesFile);
    read.at(k);
    // Fills the entry its button created. Rounds are appended while targets and difficulties are
    // replaced, so this must run once per entry.
    StageInfo& info = m_stages[static_cast<size_t>(k)];
    for (const Json::Value& round : read.listMember(stage, "rounds"))
        info.addRound(read.text(round, "mapMatrix"), read.integer(round, "blockTypes"));

    std::vector<StageThunderInfo> targets;
    for (const Json::Value& entry : read.listMember(stage, "thunderMode")) {
        StageThunderInfo target(read.integer(entry, "elimBlockType"), read.integer(entry, "elimBlockCount"), 1);
        // A picture of weight 0 is never dealt, so its target could never be
        // met: a missing rate weighs 1, and so does a useless one.
        if (DocReader::has(entry, "rate")) {
            const int rate = read.integer(entry, "rate");
            // A rate of the wrong shape reads as 0 and ends up here too; the target then keeps the
            // 1 it was built with.
            if (rate < 1) {
                eng::Log::printf("StageMgr::loadStageInfo rate error! stage=%d rate=%d, read as 1", k, rate);
                read.report("target " + std::to_string(target.getElimBlockType()) + " has rate " +
                            std::to_string(rate) + ", read as 1");
            } else {
                target.setRate(rate);
            }
        }
        targets.push_back(target);
    }
    info.setThunderInfos(targets);

    std::vector<StageHardInfo> hards;
    const std::vector<Json::Value> entries = read.listMember(stage, "hard");
    for (size_t i = 0; i < entries.size(); ++i) {
        const Json::Value& entry = entries[i];
        StageHardInfo hard;
        // The difficulty type is the entry's position in the list, not a value in the document:
        // entry "2" becomes Hard. getHardInfo() searches by this number.
        hard.setHard(static_cast<int>(i));
        // These setters replace the defaults of StageHardInfo even when a key is missing: without
        // "star3" the band starts at 0, not at 80, and a missing award type reads as Coin.
        hard.setTotalTime(read.integer(entry, "totalTime"));
        hard.setStar3(static_cast<float>(read.number(entry, "star3")));
        hard.setStar2(static_cast<float>(read.number(entry, "star2")));
        hard.setStar1(static_cast<float>(read.number(entry, "star1")));
        hard.setAwardType3(read.integer(entry, "awardType3"));
        hard.setAwardAmount3(read.integer(entry, "awardAmount3"));
        hard.setAwardType2(read.integer(entry, "awardType2"));
        hard.setAwardAmount2(read.integer(entry, "awardAmount2"));
        hard.setAwardType1(read.integer(entry, "awardType1"));
        hard.setAwardAmount1(read.integer(entry, "awardAmount1"));
        std::vector<StageAwardInfo> awards;
        for (const Json::Value& a : read.listMember(entry, "passAward")) {
            StageAwardInfo award(read.integer(a, "awardType"), read.integer(a, "awardAmount"), -1);
            if (DocReader::has(a, "propType")) {
                const int prop = read.integer(a, "propType");
                if (prop >= 0 && prop <= 3) {
                    // The document numbers props from 0, while the game's values start at GateTip,
                    // so 2 is stored as GateTip + 2. A number outside 0..3 leaves the award in the
                    // list with prop type -1.
                    award.setPropType(GateTip + prop);
                } else {
                    eng::Log::printf("StageMgr::loadStageInfo get error prop!%d", prop);
                    read.report("pass award prop " + std::to_string(prop) + " is not 0..3");
                }
            }
            awards.push_back(award);
        }
        hard.setAwards(awards);
        hards.push_back(hard);
    }
    info.setHards(hards);
}

bool StageMgr::loadMapInfos() {
    Json::Value doc;
    if (!parseDocument(kMapFile, "Failed to parse stage buttons", doc)) return false;
    return loadMapInfos(doc);
}

bool StageMgr::loadMapInfos(const Json::Value& doc) {
    DocReader read(m_stageTest, kMapFile);
    const double s = ResolutionUtils::getBestScale();
    const double w = ResolutionUtils::getBestWidth();
    const std::vector<Json::Value> items = read.list(doc, "items");
    for (size_t i = 0; i < items.size(); ++i) {
        const Json::Value& item = items[i];
        read.at(static_cast<int>(i));
        StageMapInfo info;
        info.setName(read.text(item, "name"));
        info.setPos0X(scaleX(read.number(item, "pos0X"), s, w));
        info.setPos0Y(scaleY(read.number(item, "pos0Y"), s));
        info.setPos1X(scaleX(read.number(item, "pos1X"), s, w));
        info.setPos1Y(scaleY(read.number(item, "pos1Y"), s));
        info.setPos2X(scaleX(read.number(item, "pos2X"), s, w));
        info.setPos2Y(scaleY(read.number(item, "pos2Y"), s));
        info.setOffsetX(static_cast<float>(read.number(item, "offsetX")));
        // Scaled, unlike offsetX just above, so whoever places the item must not scale it again.
        info.setOffsetY(scaleY(read.number(item, "offsetY"), s));
        std::vector<StageMapActionInfo> moves;
        double total = 0;
        for (const Json::Value& move : read.listMember(item, "moveAction")) {
            const double time = read.number(move, "time");
            // A negative time counts as 0 in both the sum and the stored move: times 2, -1, 3 are
            // stored as 2, 0, 3 with a total of 5.
            total += time > 0 ? time : 0;
            moves.emplace_back(static_cast<float>(time > 0 ? time : 0), static_cast<float>(read.number(move, "posX")),
                               static_cast<float>(read.number(move, "posY")));
        }
        // The map floats an item through three moves for ever: with fewer, or
        // with no time to take, it has no float to run.
        if (moves.size() < 3 || total <= 0) {
            eng::Log::printf("StageMgr::loadMapInfos item error! index=%zu moves=%zu time=%g, item left out", i,
                             moves.size(), total);
            read.report("needs three moves that take some time; left out");
            // Leaving an item out closes the gap in m_mapInfos: without item 1, document item 2
            // sits at index 1. Reports keep the document's index.
            continue;
        }
        info.setMoveActions(moves);
        m_mapInfos.push_back(info);
    }
    return true;
}

const StageInfo& StageMgr::getStageInfo(int k) const {
    if (k >= 0 && k < getStagesCount()) return m_stages[static_cast<size_t>(k)];
    eng::Log::printf("StageMgr getStageInfo error! stage=%d count=%d", k, getStagesCount());
    // One shared empty stage, without rounds or difficulties. Asking it for a difficulty gives the
    // one StageInfo makes in code, so getPlayingHardInfo() returns a valid reference even when
    // nothing is loaded.
    static const StageInfo none;
    return none;
}

const StageHardInfo& StageMgr::getPlayingHardInfo() const {
    return getPlayingStageInfo().getHardInfo(ResMgr::shared().getPlayingStageHard());
}

// --- records -------------------------------------------------------------------------

bool StageMgr::loadStageRecord() {
    // Emptied before the query, so records of another difficulty cannot remain in the list.
    m_records.clear();
    return DBMgr::shared().queryGateRecord(ResMgr::shared().getPlayingStageHard(), m_records);
}

const StageRecord& StageMgr::getStageRecord(int k) const {
    if (k >= 0 && k < getStageRecordMax()) return m_records[static_cast<size_t>(k)];
    eng::Log::printf("StageMgr getStageRecord error! stage=%d open=%d", k, getStageRecordMax());
    static const StageRecord none;
    return none;
}

bool StageMgr::isLatestStage() const {
    const int n = getStageRecordMax();
    // With 3 open stages the latest is number 2. With none open, stage 0 takes that role.
    return n > 0 ? m_playingStageNum == n - 1 : m_playingStageNum == 0;
}

// Passes on a fresh record with only its number set, so k should be the next stage to open; for a
// stage already open this would replace its stored record.
void StageMgr::unlockStage(int k) {
    StageRecord record;
    record.setStageNum(k);
    updateGateRecord(record);
}

void StageMgr::updateGateRecord(StageRecord record) {
    // The record is a copy, so stamping it with the chosen difficulty does not touch the caller's.
    // Whatever difficulty it came with is overwritten, which keeps the list to one difficulty.
    record.setStageHard(ResMgr::shared().getPlayingStageHard());
    const int k = record.getStageNum();
    const int n = getStageRecordMax();
    // With 3 records, k = 1 overwrites, k = 3 appends, and k = 4 or -1 is refused, so record i
    // stays the record of stage i.
    if (k >= 0 && k < n) {
        m_records[static_cast<size_t>(k)] = record;
        DBMgr::shared().updateGateRecord(record);
    } else if (k == n) {
        m_records.push_back(record);
        DBMgr::shared().insertGateRecord(record);
    } else {
        eng::Log::printf("updateGateRecord error! stageNum=%d", k);
    }
}

void StageMgr::switchStageHard(int type) {
    // The difficulty must be stored before the reload, because loadStageRecord() asks ResMgr for
    // it.
    ResMgr::shared().setPlayingStageHard(type);
    ResMgr::shared().flushUserInfo();
    // Needed for the reload to happen at all, since loadStageRes() returns at once while the
    // loaded flag is set. It also puts the playing stage back to 0.
    clear();
    loadStageRes();
}
