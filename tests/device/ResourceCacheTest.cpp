/*
 * Checks that atlases, textures and fonts enter and leave the shared caches together, driven by
 * ResourceCache directly or per screen through the ScreenResources table. Loading an atlas fills
 * the frame cache and the texture cache; releasing it empties both, while sprites already built
 * keep their texture by reference count. Autoreleased objects can hold textures too, so the pool
 * is cleared before idle textures or reference counts are judged. The caches outlive a test, so
 * the fixture empties them and connects the texture cache to its renderer and decoder.
 */
#include "sdl/SdlFixture.h"

#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ResourceCache.h"
#include "device/ScreenResources.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Device.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureCipher.h"

#include <algorithm>
#include <string>
#include <vector>

using eng::SpriteFrameCache;
using eng::TextureCache;
using testsupport::solidImage;

namespace {

// What loadImages must bring in while Chinese is current, and what each owner's release must leave
// alone. The last three names carry the language suffix.
const std::vector<std::string> kCommonAtlases = {"mainPage",      "buttons",     "battlePage-DyRes",
                                                 "buttonsSideCN", "buttonStrCN", "titleStrCN"};

// Turns a base name into the path the frame cache knows the atlas by: mainPage becomes
// res-default/mainPage.plist.
std::string plistOf(const std::string& atlas) { return ResolutionUtils::getResolvePath(atlas + ".plist"); }

bool atlasLoaded(const std::string& atlas) { return SpriteFrameCache::shared().isLoaded(plistOf(atlas)); }

// Relies on textureForKey only looking: if it loaded on a miss, the checks after a release would
// bring the file back. The short name is enough, although the stored key can be a full path.
bool textureCached(const std::string& file) {
    return TextureCache::shared().textureForKey(ResolutionUtils::getResolvePath(file)) != nullptr;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Labels for failure messages, indexed by owner number, so the order has to follow the
// ScreenResources enumeration.
const char* kOwnerNames[] = {"LoadingLayer",  "MainLayer",       "GateLayer",       "GateHardLayer",
                             "GameOverLayer", "GateGameOverLayer", "BattleLayer",   "BattleBoard",
                             "BattleBoardBase", "GateBattleBoard", "GateTargetPanel", "MainPropLayer",
                             "GatePropLayer", "MainPropPanel",   "GatePropPanel",   "PropDspPanel",
                             "MainDigEggView", "MainDigTimeView", "DailyLayer",      "DailyMission",
                             "ExchangeLayer", "LuckyBox",        "BaseLandDialog"};
// Stops the build when an owner is added without a name, since the loops below would then read
// past the array. It compares the count, not the order.
static_assert(std::size(kOwnerNames) == ScreenResources::OwnersEnd);

// A two-frame atlas over `texture`, in the usual format-2 layout.
std::string atlasText(const std::string& texture) {
    // The two 4x4 frames lie side by side and fill an 8x4 sheet, so the picture written for it has
    // to be 8 by 4. The texture name carries no folder; the tests put the picture beside the plist
    // in res-default.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>left.png</key>
    <dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>
    <key>right.png</key>
    <dict><key>frame</key><string>{{4,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>
  </dict>
  <key>metadata</key>
  <dict><key>format</key><integer>2</integer><key>textureFileName</key><string>)" +
           texture + R"(</string><key>size</key><string>{8,4}</string></dict>
</dict>
</plist>
)";
}

} // namespace

// Gives each test empty caches, a working renderer and decoder, and search paths in which its own
// files hide those of the pack.
class ResourceCacheTest : public testsupport::SdlFixture {
protected:
    void SetUp() override {
        // The base class goes first, because the root folder, renderer and platform used below
        // come from it.
        SdlFixture::SetUp();
        // The test's own files first, then the baked pack.
        eng::FileUtils::shared().setSearchPaths({root, PAIRLINK_TEST_ASSETS});
        ResolutionUtils::reset();
        LangUtils::shared().resetForTest();
        // The texture cache keeps plain pointers to both, which is why TearDown sets them back to
        // null before the base class takes its objects down.
        TextureCache::shared().setRenderer(renderer.get());
        TextureCache::shared().setDecoder(&platform->decoder());
    }
    void TearDown() override {
        // The pool goes first, as its objects may still refer to frames or textures, and the
        // frames go before the textures they show. The renderer is unset once the textures are
        // gone.
        eng::AutoreleasePool::shared().clear();
        SpriteFrameCache::shared().removeAll();
        eng::BMFontCache::shared().removeAll();
        TextureCache::shared().removeAllTextures();
        TextureCache::shared().setRenderer(nullptr);
        TextureCache::shared().setDecoder(nullptr);
        SdlFixture::TearDown();
    }

    // The same emptying as in TearDown, for use between two rounds of one test; renderer and
    // decoder stay connected.
    static void clearCaches() {
        eng::AutoreleasePool::shared().clear();
        SpriteFrameCache::shared().removeAll();
        eng::BMFontCache::shared().removeAll();
        TextureCache::shared().removeAllTextures();
    }
};

TEST_F(ResourceCacheTest, CommonAtlasesLoadInTheChineseNames) {
    eng::LogCapture log;
    ResourceCache::loadImages();
    // The message after the check is evaluated only on failure, and then the log has a first line,
    // so front() is never called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    for (const std::string& atlas : kCommonAtlases) EXPECT_TRUE(atlasLoaded(atlas)) << atlas;
    // A frame is looked up as well, to show that the title atlas delivers pictures by the names
    // LangUtils hands out.
    EXPECT_NE(SpriteFrameCache::shared().spriteFrameByName(LangUtils::shared().getI18nTitle("settingsTitle")), nullptr);
}

// In English the worded pictures come from i18n/EN/ under their usual names,
// and a screen frees them by those names as it always does.
TEST_F(ResourceCacheTest, EnglishPicturesLoadAndFreeUnderTheirUsualNames) {
    LangUtils& lang = LangUtils::shared();
    ASSERT_TRUE(lang.setChosenLangType(eng::Device::English));
    // Makes the choice current before loadImages asks for names. Chinese is passed as the device
    // language, and the atlas names still end in EN.
    lang.setCurrentLangType(eng::Device::Chinese);
    eng::LogCapture log;
    ResourceCache::loadImages();
    ResourceCache::loadPlist("gateOverPage");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    for (const char* atlas : {"buttonsSideEN", "buttonStrEN", "titleStrEN", "gateOverPage"}) {
        EXPECT_TRUE(atlasLoaded(atlas)) << atlas;
    }
    const eng::SpriteFrame* hard = SpriteFrameCache::shared().spriteFrameByName("hardTitle.png");
    ASSERT_NE(hard, nullptr);
    // The atlas has the same name in both languages, so only the texture's key tells which file
    // was read.
    const std::string key = TextureCache::shared().keyForTexture(hard->getTexture());
    EXPECT_NE(key.find("/i18n/EN/res-default/gateOverPage.png"), std::string::npos) << key;

    // The short name must reach a texture that is stored under its i18n/EN path.
    ResourceCache::releasePlist("gateOverPage");
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("hardTitle.png"), nullptr);
    EXPECT_FALSE(textureCached("gateOverPage.png"));
    EXPECT_NE(SpriteFrameCache::shared().spriteFrameByName("settingsTitle.png"), nullptr);  // the common ones stay
    // The fixture's TearDown does not touch the language, so the choice and its search folder are
    // undone here.
    lang.resetForTest();
}

TEST_F(ResourceCacheTest, PackHoldsEveryNameTheScreensLoadAndFree) {
    eng::FileUtils& files = eng::FileUtils::shared();
    for (int owner = 0; owner < ScreenResources::OwnersEnd; ++owner) {
        SCOPED_TRACE(kOwnerNames[owner]);
        const auto& row = ScreenResources::info(owner);
        // Both lists are checked together, because a screen may free atlases it never loads
        // itself: its sprites and effects bring them in.
        std::vector<std::string> atlases = row.loadAtlases;
        atlases.insert(atlases.end(), row.freeAtlases.begin(), row.freeAtlases.end());
        for (const std::string& atlas : atlases) {
            EXPECT_TRUE(files.exists(plistOf(atlas))) << atlas;
            // A texture may come as a plain .png or as .pvr.ccz; one of the two is enough.
            EXPECT_TRUE(files.exists(ResolutionUtils::getResolvePath(atlas + ".png")) ||
                        files.exists(ResolutionUtils::getResolvePath(atlas + ".pvr.ccz")))
                << atlas;
        }
        for (const std::string& image : row.freeImages) EXPECT_TRUE(files.exists(ResolutionUtils::getResolvePath(image))) << image;
        // Font names already carry their folder, so they are looked up as they stand, while
        // atlases and images get res-default/ in front.
        for (const std::string& font : row.loadFonts) EXPECT_TRUE(files.exists(font)) << font;
    }
}

TEST_F(ResourceCacheTest, EveryOwnerFreesItsOwnAndLeavesTheCommonAtlases) {
    const std::string idle = "loadingBg/loading.png";  // nobody's: only the cache holds it
    for (int owner = 0; owner < ScreenResources::OwnersEnd; ++owner) {
        SCOPED_TRACE(kOwnerNames[owner]);
        // Atlases kept by the previous owner would otherwise let this one pass without loading
        // anything.
        clearCaches();
        const auto& row = ScreenResources::info(owner);
        ResourceCache::loadImages();

        eng::LogCapture log;
        ScreenResources::load(owner);
        for (const std::string& atlas : row.loadAtlases) EXPECT_TRUE(atlasLoaded(atlas)) << atlas;
        for (const std::string& font : row.loadFonts) {
            // Cuts the four characters of .fnt and adds .png: fonts/hitShowMsg.fnt has its page in
            // fonts/hitShowMsg.png.
            const std::string page = font.substr(0, font.size() - 4) + ".png";
            EXPECT_NE(TextureCache::shared().textureForKey(page), nullptr) << font;
        }
        // What the screen's own sprites and particle effects would have brought in.
        for (const std::string& atlas : row.freeAtlases) ResourceCache::loadPlist(atlas);
        for (const std::string& image : row.freeImages) ASSERT_NE(TextureCache::shared().addImage(ResolutionUtils::getResolvePath(image)), nullptr);
        // Added outside the owner's lists, to see whether the release also sweeps up textures that
        // nobody uses.
        ASSERT_NE(TextureCache::shared().addImage(ResolutionUtils::getResolvePath(idle)), nullptr);
        // Without this, objects waiting in the pool could still hold textures, and an idle picture
        // would look as if it were in use.
        eng::AutoreleasePool::shared().clear();  // the end of the frame

        ScreenResources::release(owner);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        for (const std::string& atlas : row.freeAtlases) {
            EXPECT_FALSE(atlasLoaded(atlas)) << atlas;
            EXPECT_FALSE(textureCached(atlas + ".png")) << atlas;
        }
        for (const std::string& image : row.freeImages) EXPECT_FALSE(textureCached(image)) << image;
        // An atlas that is loaded but not listed for freeing is meant to outlast the screen, so it
        // must still be there.
        for (const std::string& atlas : row.loadAtlases) {
            if (!contains(row.freeAtlases, atlas)) {
                EXPECT_TRUE(atlasLoaded(atlas)) << atlas << " is kept";
            }
        }
        for (const std::string& atlas : kCommonAtlases) EXPECT_TRUE(atlasLoaded(atlas)) << atlas;
        // The unowned picture goes exactly when the row asks for idle textures to be dropped; for
        // the other owners it stays cached.
        EXPECT_EQ(textureCached(idle), !row.dropIdle);
    }
}

TEST_F(ResourceCacheTest, ReleasesAreNotCountedButBuiltSpritesKeepTheirTexture) {
    // The difficulty chooser and the prop description both use the same atlas.
    ScreenResources::load(ScreenResources::GateHardLayer);
    // The second load gives no second claim on the atlas: the single release further down takes it
    // away for both owners.
    ScreenResources::load(ScreenResources::PropDspPanel);
    auto* frames = &SpriteFrameCache::shared();
    ASSERT_TRUE(atlasLoaded("gateOverPage"));
    // Any frame of the atlas will do: take the first one its description lists.
    const std::string description = eng::FileUtils::shared().readAll(plistOf("gateOverPage")).value_or("");
    // 17 is the length of the opening tag, the word frames and the closing tag (5 + 6 + 6).
    // Starting after them makes the search find the first frame's name instead of the word frames
    // itself.
    const size_t keyAt = description.find("<key>", description.find("<key>frames</key>") + 17);
    ASSERT_NE(keyAt, std::string::npos);
    // The opening tag has 5 characters, so the name begins at keyAt + 5; its length is the
    // distance to the closing tag less the same 5.
    const std::string name = description.substr(keyAt + 5, description.find("</key>", keyAt) - keyAt - 5);
    ASSERT_NE(frames->spriteFrameByName(name), nullptr) << name;
    // The RefPtr keeps the sprite alive for the rest of the test, whatever happens to the
    // autorelease pool.
    eng::RefPtr<eng::Sprite> built(eng::Sprite::createWithSpriteFrameName(name));
    ASSERT_TRUE(built);
    eng::Texture* shown = built->getTexture();
    ASSERT_NE(shown, nullptr);

    ScreenResources::release(ScreenResources::PropDspPanel);
    EXPECT_EQ(frames->spriteFrameByName(name), nullptr);
    EXPECT_FALSE(atlasLoaded("gateOverPage"));
    EXPECT_FALSE(textureCached("gateOverPage.png"));
    // Releasing removes the cache entries, not the object: the sprite still points at the very
    // same texture.
    EXPECT_EQ(built->getTexture(), shown);
    EXPECT_EQ(shown->getReferenceCount(), 1u);  // the sprite alone holds it now

    // The atlas has to load again from its files even though the old texture still lives on in the
    // sprite.
    ResourceCache::loadPlist("gateOverPage");
    EXPECT_NE(frames->spriteFrameByName(name), nullptr);
}

TEST_F(ResourceCacheTest, EncipheredTextureIsFoundAfterThePngLookupFails) {
    // This file lies outside res-default and only supplies the PNG bytes that are enciphered
    // below.
    writePng("plain.png", solidImage(8, 4, eng::Color4B{0, 255, 0, 255}));
    const eng::TextureCipher::Key key{0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u};
    const std::string box =
        eng::TextureCipher::encipher(*eng::FileUtils::shared().readAll("plain.png"), key, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    writeFile("res-default/secret.pvr.ccz", box);
    writeFile("res-default/secret.plist", atlasText("secret.pvr.ccz"));
    // Has to be set before loadPlist, which reads the texture, and has to be the key the box was
    // made with.
    eng::TextureCipher::setKey(key);

    ResourceCache::loadPlist("secret");
    ASSERT_NE(SpriteFrameCache::shared().spriteFrameByName("left.png"), nullptr);
    ASSERT_TRUE(textureCached("secret.pvr.ccz"));
    // The name comes without an extension, so the release has to get past the missing secret.png
    // to the .pvr.ccz. Both frames cut from the texture go with it.
    ResourceCache::releaseTexture("secret");
    EXPECT_FALSE(textureCached("secret.pvr.ccz"));
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("left.png"), nullptr);
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("right.png"), nullptr);

    // The whole release path finds it the same way, and a reload works again.
    ResourceCache::loadPlist("secret");
    ASSERT_NE(SpriteFrameCache::shared().spriteFrameByName("left.png"), nullptr);
    ResourceCache::releasePlist("secret");
    EXPECT_FALSE(textureCached("secret.pvr.ccz"));
    // No other atlas is loaded in this test, so the frame cache must be completely empty.
    EXPECT_EQ(SpriteFrameCache::shared().size(), 0u);
}

TEST_F(ResourceCacheTest, DroppingIdleTexturesKeepsWhatSpritesAndFramesHold) {
    // Three pictures with three kinds of holder: sheet.png is held by the atlas frames, shown.png
    // by a sprite and idle.png by the cache alone.
    writePng("res-default/sheet.png", solidImage(8, 4, eng::Color4B{255, 0, 0, 255}));
    writeFile("res-default/sheet.plist", atlasText("sheet.png"));
    writePng("res-default/shown.png", solidImage(2, 2, eng::Color4B{0, 0, 255, 255}));
    writePng("res-default/idle.png", solidImage(2, 2, eng::Color4B{0, 0, 0, 255}));

    ResourceCache::loadPlist("sheet");
    eng::RefPtr<eng::Sprite> sprite(eng::Sprite::create(ResolutionUtils::getResolvePath("shown.png")));
    ASSERT_TRUE(sprite);
    ASSERT_NE(TextureCache::shared().addImage(ResolutionUtils::getResolvePath("idle.png")), nullptr);
    // Drops temporary references, so that what remains are the holders this test is about.
    eng::AutoreleasePool::shared().clear();

    ResourceCache::releaseUnusedTexture();
    EXPECT_TRUE(textureCached("sheet.png"));
    EXPECT_TRUE(textureCached("shown.png"));
    EXPECT_FALSE(textureCached("idle.png"));

    // Once the image is released the sprite still draws from its own reference.
    ResourceCache::releaseImage("shown.png");
    EXPECT_FALSE(textureCached("shown.png"));
    EXPECT_NE(sprite->getTexture(), nullptr);
}

TEST_F(ResourceCacheTest, ReleasingImageDropsTheFramesThatShowIt) {
    writePng("res-default/sheet.png", solidImage(8, 4, eng::Color4B{255, 0, 0, 255}));
    writeFile("res-default/sheet.plist", atlasText("sheet.png"));
    ResourceCache::loadPlist("sheet");
    // Unlike releaseTexture, this takes the file name with its extension. The frames have to go
    // too, or they would go on holding a texture the cache no longer knows.
    ResourceCache::releaseImage("sheet.png");
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("left.png"), nullptr);
    EXPECT_FALSE(textureCached("sheet.png"));
    // The atlas counts as not loaded, so asking again brings the frames back.
    ResourceCache::loadPlist("sheet");
    EXPECT_NE(SpriteFrameCache::shared().spriteFrameByName("left.png"), nullptr);
}

TEST_F(ResourceCacheTest, FreeingWhatIsNotLoadedDoesNothing) {
    ResourceCache::loadImages();
    // Counted with the common atlases loaded, so a release that takes too much shows up as a
    // smaller number.
    const size_t frames = SpriteFrameCache::shared().size();
    const size_t textures = TextureCache::shared().size();
    eng::LogCapture log;
    ResourceCache::releasePlist("gatePage");
    ResourceCache::releasePlist("noSuchAtlas");
    ResourceCache::releaseTexture("noSuchAtlas");
    ResourceCache::releaseImage("mainBg/mainBg.jpg");
    // An empty name resolves to the bare folder res-default/, which must not match any texture.
    ResourceCache::releaseImage("");
    for (int owner = 0; owner < ScreenResources::OwnersEnd; ++owner) {
        if (ScreenResources::info(owner).dropIdle) continue;  // dropping idle textures is not "nothing"
        ScreenResources::release(owner);
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(SpriteFrameCache::shared().size(), frames);
    EXPECT_EQ(TextureCache::shared().size(), textures);
}

TEST_F(ResourceCacheTest, OwnerOutsideTheTableIsLoggedAndTouchesNothing) {
    eng::LogCapture log;
    // OwnersEnd is 23, the first number past the table, and -1 lies just before it, so both edges
    // are tried.
    ScreenResources::load(ScreenResources::OwnersEnd);
    ScreenResources::release(-1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"ScreenResources load error! owner = 23",
                                                     "ScreenResources release error! owner = -1"}));
    // An unknown owner gets an empty row, so a caller can loop over its lists without checking the
    // number first.
    EXPECT_TRUE(ScreenResources::info(99).loadAtlases.empty());
    EXPECT_EQ(TextureCache::shared().size(), 0u);
}

TEST_F(ResourceCacheTest, FontPreloadCachesThePagesAndKeepsNoLabel) {
    // The baseline for the live count below, which must rise by exactly one: the font's page.
    const int texturesBefore = eng::Texture::liveCount();
    ResourceCache::loadFnt("fonts/hitShowMsg.fnt");
    // The preload leaves its label to the pool; until the pool is cleared, the label would still
    // count as a holder of the page.
    eng::AutoreleasePool::shared().clear();
    eng::Texture* page = TextureCache::shared().textureForKey("fonts/hitShowMsg.png");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getReferenceCount(), 1u);  // the cache's own: the label is gone
    EXPECT_EQ(eng::Texture::liveCount(), texturesBefore + 1);

    eng::LogCapture log;
    ResourceCache::loadFnt("fonts/noSuchFont.fnt");
    // A missing font is reported in a single line and does not stop the game.
    EXPECT_EQ(log.lines().size(), 1u);
}
