// The asset-list check: every atlas, frame, image, font, particle and sound
// the manifest lists is in the asset root and readable. Each test names all
// that is missing or unreadable in one message.

#include "AssetRoot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <set>
#include <sstream>

using namespace assetcheck;

namespace {

const std::string kManifest = std::string(PAIRLINK_SOURCE_DIR) + "/tools/baker/manifest.txt";

std::string joinProblems(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) out += "\n  " + p;
    return out;
}

struct Surface {
    SDL_Surface* s = nullptr;
    explicit Surface(const std::string& path) : s(IMG_Load(path.c_str())) {}
    ~Surface() { if (s) SDL_FreeSurface(s); }
};

std::shared_ptr<PlistValue> loadPlist(const std::string& path) {
    std::string text;
    return readFile(path, text) ? parsePlist(text) : nullptr;
}

Json::Value loadJson(const std::string& path) {
    std::string text;
    Json::Value root;
    if (!readFile(path, text)) return root;
    Json::CharReaderBuilder b;
    b["allowComments"] = true;
    std::istringstream in(text);
    std::string errs;
    Json::parseFromStream(b, in, &root, &errs);
    return root;
}

class AssetList : public ::testing::Test {
protected:
    void SetUp() override { m_items = readManifest(kManifest); ASSERT_FALSE(m_items.empty()) << kManifest; }
    std::vector<const Item*> ofKind(const std::string& kind) const {
        std::vector<const Item*> out;
        for (const Item& i : m_items) if (i.kind == kind) out.push_back(&i);
        return out;
    }
    std::vector<Item> m_items;
};

TEST_F(AssetList, EveryAtlasHoldsItsFramesInsideItsTexture) {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (const Item* atlas : ofKind("atlas")) {
        std::string plistPath = assetRoot() + "/res-default/" + atlas->name + ".plist";
        auto plist = loadPlist(plistPath);
        const PlistValue* frames = plist ? plist->get("frames") : nullptr;
        const PlistValue* meta = plist ? plist->get("metadata") : nullptr;
        const PlistValue* texName = meta ? meta->get("textureFileName") : nullptr;
        if (!frames || !texName) {
            problems.push_back(atlas->name + ": description missing or unreadable");
            continue;
        }
        std::string texPath = std::filesystem::path(plistPath).parent_path().string() + "/" + texName->text;
        Surface tex(texPath);
        if (!tex.s) {
            problems.push_back(atlas->name + ": texture " + texName->text + " missing or unreadable");
            continue;
        }
        for (const Item& f : m_items) {
            if (f.kind != "frame" || f.atlas != atlas->name) continue;
            if (!seen.insert(f.name).second) problems.push_back(f.name + ": listed twice");
            const PlistValue* fr = frames->get(f.name);
            int x, y, w, h;
            if (!fr || !fr->get("frame") || !parseRect(fr->get("frame")->text, x, y, w, h)) {
                problems.push_back(atlas->name + ": frame " + f.name + " missing");
            } else if (w != f.width || h != f.height || x < 0 || y < 0 || x + w > tex.s->w || y + h > tex.s->h) {
                problems.push_back(atlas->name + ": frame " + f.name + " has a wrong rectangle");
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << joinProblems(problems);
}

TEST_F(AssetList, EveryImageDecodesAtItsSize) {
    std::vector<std::string> problems;
    for (const Item* img : ofKind("image")) {
        Surface s(assetRoot() + "/res-default/" + img->name);
        if (!s.s) problems.push_back(img->name + ": missing or unreadable");
        else if (s.s->w != img->width || s.s->h != img->height) problems.push_back(img->name + ": wrong size");
    }
    EXPECT_TRUE(problems.empty()) << joinProblems(problems);
}

// The characters a font must hold, from its manifest arguments; texts named by
// key come from the language file.
std::set<unsigned> wantedChars(const Item& font, const Json::Value& texts) {
    std::set<unsigned> want;
    auto addUtf8 = [&](const std::string& s) {
        for (size_t i = 0; i < s.size();) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            unsigned cp = n == 1 ? c : c & (0xFF >> (n + 1));
            for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            if (cp != '\n') want.insert(cp == '_' ? ' ' : cp);
            i += n;
        }
    };
    auto arg = [&](const char* k) { auto it = font.args.find(k); return it == font.args.end() ? std::string() : it->second; };
    addUtf8(arg("chars"));
    if (arg("sets").find("digits") != std::string::npos) addUtf8("0123456789");
    if (arg("sets").find("upper") != std::string::npos) addUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    std::stringstream keys(arg("keys"));
    for (std::string key; std::getline(keys, key, ',');) {
        if (!texts.isMember(key) || texts[key].asString().empty()) want.insert(0xFFFFFFFF); // marks a missing text
        else addUtf8(texts[key].asString());
    }
    return want;
}

TEST_F(AssetList, EveryFontHasItsPageAndTheCharactersItShows) {
    Json::Value texts = loadJson(assetRoot() + "/lang/lang-zh.json");
    std::vector<std::string> problems;
    for (const Item* font : ofKind("font")) {
        std::string text;
        std::string path = assetRoot() + "/" + font->name;
        if (!readFile(path, text)) {
            problems.push_back(font->name + ": missing");
            continue;
        }
        std::istringstream in(text);
        std::string line, pageFile;
        std::set<unsigned> have;
        int scaleW = 0, scaleH = 0;
        bool rectsOk = true;
        while (std::getline(in, line)) {
            unsigned id;
            int x, y, w, h;
            char file[256];
            if (std::sscanf(line.c_str(), "common lineHeight=%*d base=%*d scaleW=%d scaleH=%d", &scaleW, &scaleH) == 2) continue;
            if (std::sscanf(line.c_str(), "page id=0 file=\"%255[^\"]\"", file) == 1) pageFile = file;
            if (std::sscanf(line.c_str(), "char id=%u x=%d y=%d width=%d height=%d", &id, &x, &y, &w, &h) == 5) {
                have.insert(id);
                rectsOk = rectsOk && x >= 0 && y >= 0 && x + w <= scaleW && y + h <= scaleH;
            }
        }
        Surface page(std::filesystem::path(path).parent_path().string() + "/" + pageFile);
        if (pageFile.empty() || !page.s) problems.push_back(font->name + ": page missing or unreadable");
        else if (page.s->w != scaleW || page.s->h != scaleH || !rectsOk) problems.push_back(font->name + ": glyphs outside the page");
        for (unsigned cp : wantedChars(*font, texts)) {
            if (cp == 0xFFFFFFFF) problems.push_back(font->name + ": a text it shows is missing");
            else if (!have.count(cp)) problems.push_back(font->name + ": lacks U+" + std::to_string(cp));
        }
    }
    EXPECT_TRUE(problems.empty()) << joinProblems(problems);
}

TEST_F(AssetList, EveryParticleHasEmitterKeysAnExternalTextureAndNoFrames) {
    std::vector<std::string> problems;
    for (const Item* p : ofKind("particle")) {
        auto plist = loadPlist(assetRoot() + "/res-default/" + p->name + ".plist");
        if (!plist) {
            problems.push_back(p->name + ": description missing or unreadable");
            continue;
        }
        for (const char* key : {"maxParticles", "duration", "emitterType", "particleLifespan", "startParticleSize",
                                "startColorAlpha", "finishColorAlpha", "blendFuncSource", "blendFuncDestination"}) {
            if (!plist->get(key)) problems.push_back(p->name + ": lacks " + key);
        }
        if (plist->get("frames")) problems.push_back(p->name + ": must not list frames");
        std::string leaf = std::filesystem::path(p->name).filename().string() + ".png";
        const PlistValue* tex = plist->get("textureFileName");
        if (!tex || tex->text != leaf) problems.push_back(p->name + ": texture must be " + leaf);
        Surface s(assetRoot() + "/res-default/" + p->name + ".png");
        if (!s.s) problems.push_back(p->name + ": texture missing or unreadable");
    }
    EXPECT_TRUE(problems.empty()) << joinProblems(problems);
}

TEST_F(AssetList, EverySoundKeyMapsToA16BitWave) {
    const char* keys[] = {"mainMusic", "battleMusic", "btnClick", "btnBack", "btnOk", "scoreRoll", "gatePassed",
                          "gateFailed", "gameOver", "screenWarn", "ready", "go", "pickBlock", "linkLine", "erase",
                          "unlockIce", "combo1", "combo2", "combo3", "combo4", "combo5", "combo6", "combo7",
                          "hotmode", "hotmodePickBlock", "bomb", "tipBlock", "award", "costHp"};
    Json::Value table = loadJson(assetRoot() + "/sound/sound.json");
    ASSERT_TRUE(table.isObject()) << "sound/sound.json missing or unreadable";
    std::vector<std::string> problems;
    for (const char* key : keys) {
        if (!table.isMember(key) || !table[key].isString()) {
            problems.push_back(std::string(key) + ": not in the sound table");
            continue;
        }
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        std::string path = assetRoot() + "/" + table[key].asString();
        if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
            problems.push_back(std::string(key) + ": " + table[key].asString() + " missing or unreadable");
            continue;
        }
        if (spec.freq != 44100 || spec.format != AUDIO_S16LSB || len == 0) problems.push_back(std::string(key) + ": not 16-bit 44100 Hz");
        if (std::string(key).find("Music") != std::string::npos && len >= 4) {
            // A loop joins without a click: its last sample runs on into its first.
            auto* s = reinterpret_cast<const int16_t*>(buf);
            int jump = std::abs(s[len / 2 - 1] - s[0]);
            if (jump > 2000) problems.push_back(std::string(key) + ": the loop clicks at its seam");
        }
        SDL_FreeWAV(buf);
    }
    EXPECT_TRUE(problems.empty()) << joinProblems(problems);
}

TEST(AssetTexts, EveryTextKeyHasAText) {
    std::vector<std::string> keys = {
        "aboutTitle", "aboutCenterMsg1", "aboutCenterMsg2", "aboutCenterMsg3", "aboutCenterMsg4", "aboutCenterMsg5",
        "aboutCenterMsg6", "guideClassicWel", "guideThunderWel", "guideSkill", "guideGateWel1", "guideLuckyBox",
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
    for (int i = 0; i < 8; ++i) keys.push_back("itemShopDsp" + std::to_string(i));
    for (int i = 0; i < 12; ++i) keys.push_back("marqueeMsg" + std::to_string(i));
    Json::Value texts = loadJson(assetRoot() + "/lang/lang-zh.json");
    ASSERT_TRUE(texts.isObject()) << "lang/lang-zh.json missing or unreadable";
    std::vector<std::string> problems;
    for (const std::string& key : keys) {
        if (!texts.isMember(key) || !texts[key].isString() || texts[key].asString().empty()) problems.push_back(key);
    }
    EXPECT_TRUE(problems.empty()) << "texts missing:" << joinProblems(problems);
    EXPECT_EQ(texts["achieveTitle"].asString(), "achieveTitle.png"); // used as a frame name
    EXPECT_EQ(texts["aboutCenterMsg6"].asString().back(), '\n');    // joined without separators
}

TEST(AssetTexts, ChannelIdHasNoTrailingLineEnd) {
    std::string id;
    ASSERT_TRUE(readFile(assetRoot() + "/cid/channelid", id));
    ASSERT_FALSE(id.empty());
    EXPECT_NE(id.back(), '\n');
}

} // namespace
