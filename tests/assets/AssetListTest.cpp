// The asset-list check: every atlas, frame, image, font and particle the
// manifest lists loads through the engine's own loaders (on the software
// renderer), and every sound and text the game asks for is there. Each test
// names all that is missing or unreadable in one message.

#include "AssetRoot.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/ParticleInfo.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include "support/TextKeys.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

using namespace assetcheck;

namespace {

// Puts each problem on its own indented line, starting with a line break, so the list reads well
// after whatever text the assertion printed first. An empty list gives an empty string.
std::string joinProblems(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) out += "\n  " + p;
    return out;
}

// Returns a null value when the file cannot be read, and drops parser errors. Callers therefore
// test isObject() or isMember() on the result instead of expecting a failure here.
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

// The engine's caches on a software renderer, reading from the build's asset
// root; every log line the loaders write counts as a problem.
class AssetList : public ::testing::Test {
protected:
    // The order matters: the manifest is read before any video work, the renderer exists before
    // the platform that is built on it, and the old search paths are saved before they are
    // replaced.
    void SetUp() override {
        m_items = readManifest(manifestPath());
        ASSERT_FALSE(m_items.empty()) << manifestPath();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_renderer = eng::sdl::SdlRenderer::createSoftware(64, 64);
        ASSERT_TRUE(m_renderer);
        m_platform = std::make_unique<eng::sdl::SdlPlatform>(*m_renderer, false);
        m_savedRoots = eng::FileUtils::shared().searchPaths();
        eng::FileUtils::shared().setSearchPaths({assetRoot()});
    }
    // Tears down in reverse: the caches let go of frames and fonts while the platform still
    // exists, and the platform goes before the renderer it refers to. The search paths are
    // process-wide, so they are put back for tests that run later.
    void TearDown() override {
        eng::SpriteFrameCache::shared().removeAll();
        eng::BMFontCache::shared().removeAll();
        m_platform.reset();
        m_renderer.reset();
        eng::FileUtils::shared().setSearchPaths(m_savedRoots);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The pointers refer into m_items, so they hold only while that vector is unchanged. It is
    // filled once in SetUp.
    std::vector<const Item*> ofKind(const std::string& kind) const {
        std::vector<const Item*> out;
        for (const Item& i : m_items) if (i.kind == kind) out.push_back(&i);
        return out;
    }
    // Turns captured lines into problems, so an asset that loads but makes a loader complain still
    // fails the test. Called last, after all loads of the test are done.
    void noteLog(const eng::LogCapture& log, std::vector<std::string>& problems) const {
        for (const std::string& line : log.lines()) problems.push_back("log: " + line);
    }

    std::vector<Item> m_items;
    std::unique_ptr<eng::sdl::SdlRenderer> m_renderer;
    std::unique_ptr<eng::sdl::SdlPlatform> m_platform;
    std::vector<std::string> m_savedRoots;
};

// Each language is checked as the game runs it: its own folder searched
// before the asset root, with its own versions of the atlases.
TEST_F(AssetList, EveryAtlasLoadsWithItsFrames) {
    std::vector<std::string> problems;
    // Must exist before the first load, since it is what collects the lines that noteLog reads at
    // the end.
    eng::LogCapture log;
    auto& frames = eng::SpriteFrameCache::shared();
    for (const auto& [language, code] : manifestLanguages(manifestPath())) {
        // Each language uses the same relative plist names, so frames left from the previous
        // language could answer for this one's atlas.
        frames.removeAll();
        eng::FileUtils::shared().setSearchPaths({assetRoot() + "/i18n/" + language, assetRoot()});
        // Starts afresh for each language, because a per-language atlas repeats its frame names in
        // every language.
        std::set<std::string> seen;
        for (const Item* atlas : ofKind("atlas")) {
            // An atlas without a language is shared and is checked again under each language; one
            // made for another language is skipped.
            if (!atlas->language.empty() && atlas->language != language) continue;
            const std::string plist = "res-default/" + atlas->name + ".plist";
            const std::string where = language + ": " + atlas->folder + atlas->name;
            // Looks in the exact folder the manifest gives. Going through the search paths would
            // fall back to the asset root and hide a file absent from the language folder.
            if (!std::filesystem::is_regular_file(assetRoot() + "/" + atlas->folder + plist)) {
                problems.push_back(where + ": not baked");
                continue;
            }
            frames.addSpriteFramesWithFile(plist);
            if (!frames.isLoaded(plist)) {
                problems.push_back(where + ": does not load");
                continue;
            }
            std::vector<std::pair<std::string, eng::Rect>> placed;
            for (const Item& f : m_items) {
                // Atlas name and language together pick the right frames: two languages can have
                // an atlas of the same name, told apart only by the language field.
                if (f.kind != "frame" || f.atlas != atlas->name || f.language != atlas->language) continue;
                // Frame names are global: two loaded atlases must not share one.
                if (!seen.insert(f.name).second) problems.push_back(language + ": " + f.name + ": listed twice");
                eng::SpriteFrame* frame = frames.spriteFrameByName(f.name);
                if (!frame) {
                    problems.push_back(where + ": frame " + f.name + " missing");
                    continue;
                }
                const eng::Rect& r = frame->getRect();
                const eng::Texture* tex = frame->getTexture();
                // The baked size must equal the manifest's and the rectangle must lie inside the
                // texture. Touching the far edge is allowed: x 48 with width 16 fits a texture 64
                // wide. The original width is compared too, so a frame trimmed in width is
                // reported.
                if (r.size.width != f.width || r.size.height != f.height || frame->getOriginalSize().width != f.width ||
                    !tex || r.origin.x < 0 || r.origin.y < 0 || r.origin.x + r.size.width > tex->getPixelsWide() ||
                    r.origin.y + r.size.height > tex->getPixelsHigh()) {
                    problems.push_back(where + ": frame " + f.name + " has a wrong rectangle");
                }
                // Frames sharing texture pixels would draw each other.
                for (const auto& [other, o] : placed) {
                    // Two rectangles overlap when each starts before the other ends, on both axes.
                    // Neighbours that only touch pass: with one at x 0, width 10, and the next at
                    // x 10, the test 10 < 10 is false.
                    if (r.origin.x < o.origin.x + o.size.width && o.origin.x < r.origin.x + r.size.width &&
                        r.origin.y < o.origin.y + o.size.height && o.origin.y < r.origin.y + r.size.height) {
                        problems.push_back(where + ": frames " + f.name + " and " + other + " overlap");
                    }
                }
                // Added after the comparison, so a frame is never tested against itself and each
                // pair is tested once.
                placed.emplace_back(f.name, r);
            }
        }
    }
    noteLog(log, problems);
    EXPECT_TRUE(problems.empty()) << joinProblems(problems);
}

TEST_F(AssetList, EveryImageLoadsAtItsSize) {
    std::vector<std::string> problems;
    eng::LogCapture log;
    for (const Item* img : ofKind("image")) {
        const std::string name = img->folder + "res-default/" + img->name;
        // The full path includes the item's own folder, so each language's version of a picture is
        // loaded itself, without a search that could find another one.
        eng::Texture* t = eng::TextureCache::shared().addImage(assetRoot() + "/" + name);
        if (!t) problems.push_back(name + ": does not load");
        else if (t->getPixelsWide() != img->width || t->getPixelsHigh() != img->height) problems.push_back(name + ": wrong size");
    }
    noteLog(log, problems);
    EXPECT_TRUE(problems.empty()) << joinProblems(problems);
}

// The characters a font must hold, from its manifest arguments; texts named by
// key come from the language file.
std::set<unsigned> wantedChars(const Item& font, const Json::Value& texts) {
    // A set, so a character used in several texts is checked, and reported, once per font.
    std::set<unsigned> want;
    auto addUtf8 = [&](const std::string& s) {
        // Decodes UTF-8 by hand. The lead byte gives the length n and its low bits, and each
        // following byte adds six bits. For the bytes C3 A9, n is 2, C3 & 1F is 3, and 3 * 64 + 29
        // hex (41) is 233, the code of é. The bound on i + k keeps a sequence cut off at the end
        // from reading past the string.
        for (size_t i = 0; i < s.size();) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            unsigned cp = n == 1 ? c : c & (0xFF >> (n + 1));
            for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            // A line break needs no glyph. An underscore stands for a space, because the manifest
            // is split at white space and an argument cannot hold a real one.
            if (cp != '\n') want.insert(cp == '_' ? ' ' : cp);
            i += n;
        }
    };
    auto arg = [&](const char* k) { auto it = font.args.find(k); return it == font.args.end() ? std::string() : it->second; };
    addUtf8(arg("chars"));
    // A substring search, so one argument can name several sets, as in sets=digits,upper.
    if (arg("sets").find("digits") != std::string::npos) addUtf8("0123456789");
    if (arg("sets").find("upper") != std::string::npos) addUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    std::stringstream keys(arg("keys"));
    for (std::string key; std::getline(keys, key, ',');) {
        // The marker cannot clash with a real character, since four bytes decode to at most 1FFFFF
        // hex. Being a set entry, it appears once however many texts are absent.
        if (!texts.isMember(key) || texts[key].asString().empty()) want.insert(0xFFFFFFFF); // marks a missing text
        else addUtf8(texts[key].asString());
    }
    return want;
}

// A font made per language shows that language's words; the others the game's own.
TEST_F(AssetList, EveryFontLoadsWithTheCharactersItShows) {
    const auto languages = manifestLanguages(manifestPath());
    ASSERT_FALSE(languages.empty());
    std::map<std::string, Json::Value> textsOf;
    // Keyed by the suffix that items carry in their language field, while the file is named by the
    // code. An unreadable file leaves a null value, so every text key a font asks for then counts
    // as missing.
    for (const auto& [suffix, code] : languages) textsOf[suffix] = loadJson(assetRoot() + "/lang/lang-" + code + ".json");
    std::vector<std::string> problems;
    eng::LogCapture log;
    for (const Item* font : ofKind("font")) {
        // The first language in the manifest is the game's own and serves fonts that have no
        // language.
        const Json::Value& texts = textsOf[font->language.empty() ? languages.front().first : font->language];
        // A font with no folder is found by its bare name through the search paths; one in a
        // language folder needs the full path, because that folder is not searched here.
        const std::string name = font->folder.empty() ? font->name : assetRoot() + "/" + font->folder + font->name;
        const eng::BMFontConfiguration* cfg = eng::BMFontCache::shared().configuration(name);
        if (!cfg || cfg->pages.empty()) {
            problems.push_back(font->name + ": does not load");
            continue;
        }
        for (const auto& [id, g] : cfg->glyphs) {
            // A glyph may end exactly at the page edge, but reaching beyond it would read outside
            // the texture.
            if (g.x < 0 || g.y < 0 || g.x + g.width > cfg->scaleW || g.y + g.height > cfg->scaleH) {
                problems.push_back(font->name + ": glyph " + std::to_string(id) + " outside the page");
            }
        }
        for (unsigned cp : wantedChars(*font, texts)) {
            if (cp == 0xFFFFFFFF) problems.push_back(font->name + ": a text it shows is missing");
            else if (!cfg->glyph(cp)) problems.push_back(font->name + ": lacks U+" + std::to_string(cp));
        }
    }
    noteLog(log, problems);
    EXPECT_TRUE(problems.empty()) << joinProblems(problems);
}

// A particle description also loads as an atlas: no frames, just its texture
// res-default/<name>.png, which the screens free by that name.
TEST_F(AssetList, EveryParticleLoadsAsEmitterAndAsEmptyAtlas) {
    std::vector<std::string> problems;
    eng::LogCapture log;
    auto& frames = eng::SpriteFrameCache::shared();
    for (const Item* p : ofKind("particle")) {
        std::string plist = "res-default/" + p->name + ".plist";
        // The same plist is read twice, here as an emitter and below as an atlas, and has to
        // satisfy both loaders.
        auto info = eng::ParticleInfo::load(plist);
        // Zero particles or a zero lifespan would parse but show nothing, so both count as a
        // failed load.
        if (!info || info->maxParticles <= 0 || info->lifespan <= 0) {
            problems.push_back(p->name + ": does not load as an emitter");
            continue;
        }
        std::string texture = "res-default/" + p->name + ".png";
        if (info->texturePath != texture) problems.push_back(p->name + ": texture must be " + texture);
        if (!eng::TextureCache::shared().addImage(texture)) problems.push_back(p->name + ": texture does not load");
        // The count before and after is compared, not tested for zero, so frames already in the
        // cache do not matter.
        size_t before = frames.size();
        frames.addSpriteFramesWithFile(plist);
        if (!frames.isLoaded(plist) || frames.size() != before) problems.push_back(p->name + ": is no empty atlas");
    }
    noteLog(log, problems);
    EXPECT_TRUE(problems.empty()) << joinProblems(problems);
}

TEST(AssetSounds, EverySoundKeyMapsToA16BitWave) {
    // A fixed list, so a new sound key is checked only once it is added here. The table is asked
    // for each key; extra entries in the table are not reported.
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
        // On failure SDL hands over no buffer, so leaving the loop step here needs no SDL_FreeWAV.
        // Every later path reaches the free at the end of the body.
        if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
            problems.push_back(std::string(key) + ": " + table[key].asString() + " missing or unreadable");
            continue;
        }
        if (spec.freq != 44100 || spec.format != AUDIO_S16LSB || len == 0) problems.push_back(std::string(key) + ": not 16-bit 44100 Hz");
        // Matches mainMusic and battleMusic, the keys whose waves repeat. The length test
        // guarantees at least two samples to compare.
        if (std::string(key).find("Music") != std::string::npos && len >= 4) {
            // A loop joins without a click: its last sample runs on into its first.
            auto* s = reinterpret_cast<const int16_t*>(buf);
            // The length is in bytes and a sample takes two, so the last one has index len / 2 -
            // 1: 88200 bytes hold samples 0 to 44099.
            int jump = std::abs(s[len / 2 - 1] - s[0]);
            // The limit is 2000 steps out of a 16-bit range of 65536, about 3 percent.
            if (jump > 2000) problems.push_back(std::string(key) + ": the loop clicks at its seam");
        }
        SDL_FreeWAV(buf);
    }
    EXPECT_TRUE(problems.empty()) << joinProblems(problems);
}

TEST(AssetTexts, EveryTextKeyHasAText) {
    const std::vector<std::string> keys = askedTextKeys();
    for (const auto& [suffix, code] : manifestLanguages(manifestPath())) {
        SCOPED_TRACE(code);
        const std::string file = "lang/lang-" + code + ".json";
        Json::Value texts = loadJson(assetRoot() + "/" + file);
        // Ends the whole test, so languages listed after an unreadable file are not looked at in
        // that run.
        ASSERT_TRUE(texts.isObject()) << file << " missing or unreadable";
        std::vector<std::string> problems;
        for (const std::string& key : keys) {
            if (!texts.isMember(key) || !texts[key].isString()) problems.push_back(key);
            // The game's own language has words everywhere; others may leave the
            // half after a number empty when their word order puts it last.
            else if (texts[key].asString().empty() && (code == "zh" || !isTextAfterNumber(key))) problems.push_back(key);
        }
        EXPECT_TRUE(problems.empty()) << "texts missing:" << joinProblems(problems);
        // A file name and not words, so it must stay untranslated in every language.
        EXPECT_EQ(texts["achieveTitle"].asString(), "achieveTitle.png"); // used as a frame name
        EXPECT_EQ(texts["aboutCenterMsg6"].asString().back(), '\n');    // joined without separators
    }
}

// Every language file of the pack holds exactly the keys of the game's own, so
// a key added to one file only is caught whoever adds it.
TEST(AssetTexts, EveryLanguageFileHoldsTheSameKeys) {
    const std::string dir = assetRoot() + "/lang";
    const Json::Value own = loadJson(dir + "/lang-zh.json");
    ASSERT_TRUE(own.isObject());
    std::set<std::string> files;
    // Listing the folder also brings in language files that the manifest does not mention, and
    // they are held to the same keys.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files.insert(entry.path().filename().string());
    for (const auto& [suffix, code] : manifestLanguages(manifestPath())) {
        EXPECT_TRUE(files.count("lang-" + code + ".json")) << "no language file for " << suffix;
    }
    // With a single file the comparison would only set the game's own texts against themselves and
    // prove nothing.
    ASSERT_GE(files.size(), 2u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Json::Value texts = loadJson(dir + "/" + file);
        ASSERT_TRUE(texts.isObject()) << "unreadable";
        std::vector<std::string> problems;
        // Keys are compared in both directions, here for those the file lacks and below for those
        // it has in excess. For lang-zh.json itself only the check for a text value can fail.
        for (const std::string& key : own.getMemberNames()) {
            if (!texts.isMember(key)) problems.push_back("lacks " + key);
        }
        for (const std::string& key : texts.getMemberNames()) {
            if (!own.isMember(key)) problems.push_back("has " + key + ", lang-zh.json does not");
            else if (!texts[key].isString()) problems.push_back(key + " is not a text");
        }
        EXPECT_TRUE(problems.empty()) << joinProblems(problems);
    }
}

TEST(AssetTexts, ChannelIdHasNoTrailingLineEnd) {
    std::string id;
    // The bytes are read unchanged, so a line end added by an editor would show up as the last
    // character. The check for an empty id must come before back(), which needs at least one
    // character.
    ASSERT_TRUE(readFile(assetRoot() + "/cid/channelid", id));
    ASSERT_FALSE(id.empty());
    EXPECT_NE(id.back(), '\n');
}

} // namespace
