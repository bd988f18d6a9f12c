/*
 * Loads textures, atlases and bitmap fonts from small files written for each test, and checks what
 * the shared caches then hold, log and give up. A description leads to its picture: atlas and font
 * readers resolve the page name against their own folder and fetch it through TextureCache, which
 * keys it by full path. Ownership is counted by references: a cache holds one, as do frames and
 * sprites, and a texture is unused once the cache is its last holder. Bad input must give nothing
 * and exactly one log line. The caches outlive a test, so each test has to leave them empty.
 */
#include "SdlFixture.h"

#include "engine/core/Log.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureCipher.h"

using namespace eng;
using testsupport::solidImage;

namespace {

// Two frames on a 16 x 16 page. red.png is 8 x 4, trimmed from 8 x 8: its centre lies at (1 + 4, 3
// + 2) = (5, 5) from the top left against (4, 4) for the whole, hence the offset {1,-1} with y
// upwards. turned.png lists its upright size 6 x 2 but covers 2 columns and 6 rows of the page.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>red.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{8,4}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{1,3},{8,4}}</string>
      <key>sourceSize</key><string>{8,8}</string>
    </dict>
    <key>turned.png</key>
    <dict>
      <key>frame</key><string>{{8,0},{6,2}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{6,2}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>page.png</string>
    <key>size</key><string>{16,16}</string>
  </dict>
</dict>
</plist>
)";

class ResourceCacheTest : public testsupport::SdlFixture {
protected:
    // Frames and textures are dropped before the fixture's teardown, and the next test writes
    // other pictures under the same names, which a leftover entry would hide.
    void TearDown() override {
        SpriteFrameCache::shared().removeAll();
        TextureCache::shared().removeAllTextures();
        SdlFixture::TearDown();
    }
};

} // namespace

TEST_F(ResourceCacheTest, TextureKeyedByFullPathAndFoundByRelativePath) {
    writePng("res-default/a.png", solidImage(4, 2, Color4B{255, 0, 0, 255}));
    Texture* t = TextureCache::shared().addImage("res-default/a.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 4);
    EXPECT_EQ(t->getPixelsHigh(), 2);
    EXPECT_EQ(TextureCache::shared().keyForTexture(t), path("res-default/a.png"));
    EXPECT_EQ(TextureCache::shared().textureForKey("res-default/a.png"), t);
    EXPECT_EQ(TextureCache::shared().textureForKey(path("res-default/a.png")), t);
    // The second call returns the same pointer, so asking twice for a file yields one texture.
    EXPECT_EQ(TextureCache::shared().addImage("res-default/a.png"), t);
    // A lookup does not load: an unknown key gives null.
    EXPECT_EQ(TextureCache::shared().textureForKey("res-default/b.png"), nullptr);
}

TEST_F(ResourceCacheTest, RemovedTextureLivesOnForItsHoldersAndUnusedOnesGo) {
    writePng("a.png", solidImage(2, 2, Color4B{}));
    writePng("b.png", solidImage(2, 2, Color4B{}));
    Texture* held = TextureCache::shared().addImage("a.png");
    TextureCache::shared().addImage("b.png");
    held->retain();  // a sprite shows it
    // Counted after both loads. Removing the held texture from the cache must not lower it, as
    // that gives up a reference and destroys nothing yet.
    const int live = Texture::liveCount();
    TextureCache::shared().removeTexture(held);
    EXPECT_EQ(TextureCache::shared().textureForKey("a.png"), nullptr);
    EXPECT_EQ(Texture::liveCount(), live);
    // Two references, the cache's and the one retained above, less the cache's: one is left.
    EXPECT_EQ(held->getReferenceCount(), 1u);

    // The cache no longer knows the first texture, so the file is loaded anew. The old and the new
    // one then live side by side until both are released.
    Texture* again = TextureCache::shared().addImage("a.png");
    again->retain();
    // again has a second holder and stays; b.png has the cache alone and goes.
    TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(TextureCache::shared().textureForKey("a.png"), again);
    EXPECT_EQ(TextureCache::shared().textureForKey("b.png"), nullptr);
    again->release();
    held->release();
}

TEST_F(ResourceCacheTest, BadImagesLogOneLineAndGiveNoTexture) {
    // The signature is right but no valid header follows, so this one is turned down before any
    // decoding.
    writeFile("corrupt.png", "\x89PNG\r\n\x1a\n this is not a picture");
    // A sound header and size, then nothing a decoder can read.
    writeFile("damaged.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10", 24) + "rest");
    // "refused" and "failed" tell the two stages apart: the header check, and the decoder that
    // runs after it.
    struct Case {
        const char* path;
        const char* logged;
    } cases[] = {
        {"corrupt.png", "ImageDecoder decode refused "},
        {"damaged.png", "ImageDecoder decode failed for "},
        {"missing.png", "TextureCache addImage: file not found missing.png"},
    };
    for (const auto& c : cases) {
        // A new capture for each row, so the count of one belongs to that file alone.
        LogCapture log;
        EXPECT_EQ(TextureCache::shared().addImage(c.path), nullptr) << c.path;
        ASSERT_EQ(log.lines().size(), 1u) << c.path;
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    }
}

TEST_F(ResourceCacheTest, AtlasFramesCarryRectRotationOffsetAndSourceSize) {
    writePng("res-default/page.png", solidImage(16, 16, Color4B{}));
    writeFile("res-default/atlas.plist", kAtlas);
    auto& cache = SpriteFrameCache::shared();
    cache.addSpriteFramesWithFile("res-default/atlas.plist");
    ASSERT_EQ(cache.size(), 2u);
    SpriteFrame* red = cache.spriteFrameByName("red.png");
    ASSERT_TRUE(red);
    // The size is the one written in the description.
    EXPECT_EQ(red->getRect().size.width, 8);
    EXPECT_EQ(red->getRect().size.height, 4);
    EXPECT_FALSE(red->isRotated());
    EXPECT_EQ(red->getOffset().x, 1);
    EXPECT_EQ(red->getOffset().y, -1);
    EXPECT_EQ(red->getOriginalSize().height, 8);
    SpriteFrame* turned = cache.spriteFrameByName("turned.png");
    ASSERT_TRUE(turned);
    EXPECT_TRUE(turned->isRotated());
    // The atlas wrote just page.png; the frame's texture is the cached one from the atlas's own
    // folder.
    EXPECT_EQ(red->getTexture(), TextureCache::shared().textureForKey("res-default/page.png"));
    EXPECT_EQ(cache.spriteFrameByName("none.png"), nullptr);

    // Loaded once: a second load changes nothing, even a replaced frame stays.
    cache.removeSpriteFrameByName("red.png");
    cache.addSpriteFramesWithFile("res-default/atlas.plist");
    EXPECT_EQ(cache.spriteFrameByName("red.png"), nullptr);
}

TEST_F(ResourceCacheTest, AtlasRemovalByFileAndByTexture) {
    writePng("res-default/page.png", solidImage(16, 16, Color4B{}));
    writeFile("res-default/atlas.plist", kAtlas);
    auto& cache = SpriteFrameCache::shared();
    cache.addSpriteFramesWithFile("res-default/atlas.plist");
    SpriteFrame* keep = cache.spriteFrameByName("red.png");
    // The cache's reference goes when the atlas is removed below, so the test needs its own to go
    // on using the pointer.
    keep->retain();
    // A new frame on the same page that the atlas file does not name. It tells removal by file,
    // which must spare it, from removal by texture, which must not.
    cache.addSpriteFrame(new SpriteFrame(keep->getTexture(), Rect{Vec2{0, 0}, Size{1, 1}}), "other.png");
    cache.spriteFrameByName("other.png")->release();  // the cache's reference remains

    cache.removeSpriteFramesFromFile("res-default/atlas.plist");
    EXPECT_EQ(cache.spriteFrameByName("red.png"), nullptr);
    EXPECT_NE(cache.spriteFrameByName("other.png"), nullptr);
    // The loaded mark goes with the frames, so the file could be loaded again.
    EXPECT_FALSE(cache.isLoaded("res-default/atlas.plist"));

    // Frames hold their texture: it is not unused while they live.
    TextureCache::shared().removeUnusedTextures();
    Texture* page = TextureCache::shared().textureForKey("res-default/page.png");
    ASSERT_TRUE(page);
    // Everything that shows this page goes, however it was added: other.png was the last entry, so
    // the size drops to 0.
    cache.removeSpriteFramesFromTexture(page);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(keep->getTexture(), page);  // a sprite's frame keeps drawing
    // Has to come before the next call: while this frame lives it holds the page, which would not
    // count as unused.
    keep->release();
    TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(TextureCache::shared().size(), 0u);
}

TEST_F(ResourceCacheTest, BadAtlasesLogOneLineAndAddNothing) {
    // Cut off in the middle of a key, so the text cannot be read as a description at all.
    writeFile("res-default/broken.plist", "<plist><dict><key>frames</key><dict><key>x");
    writeFile("res-default/notex.plist",
              "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
              "<string>gone.png</string></dict></dict></plist>");
    // In the last row the description is sound and the picture is missing. TextureCache logs that,
    // and the atlas reader must not add a second line of its own.
    struct Case {
        const char* plist;
        const char* logged;
    } cases[] = {
        {"res-default/missing.plist", "SpriteFrameCache addSpriteFramesWithFile: file not found res-default/missing.plist"},
        {"res-default/broken.plist", "SpriteFrameCache addSpriteFramesWithFile: bad atlas description"},
        {"res-default/notex.plist", "TextureCache addImage: file not found res-default/gone.png"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        SpriteFrameCache::shared().addSpriteFramesWithFile(c.plist);
        ASSERT_EQ(log.lines().size(), 1u) << c.plist;
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        EXPECT_EQ(SpriteFrameCache::shared().size(), 0u);
    }
}

TEST_F(ResourceCacheTest, EncipheredTextureLoadsWithTheRightKeyOnly) {
    writePng("plain.png", solidImage(3, 5, Color4B{0, 0, 255, 255}));
    // The cipher wraps a complete PNG file, not raw pixels, so opening the box must lead back to a
    // picture that the decoder can read.
    const std::string png = *FileUtils::shared().readAll("plain.png");
    const TextureCipher::Key key{0x01234567u, 0x89abcdefu, 0xdeadbeefu, 0x0badf00du};
    const std::string box = TextureCipher::encipher(png, key, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    ASSERT_FALSE(box.empty());
    writeFile("res-default/good.pvr.ccz", box);
    std::string damaged = box;
    // A single bit flipped in the middle: the smallest damage there is, and it must still be
    // noticed.
    damaged[damaged.size() / 2] ^= 0x40;
    writeFile("res-default/damaged.pvr.ccz", damaged);
    writeFile("res-default/short.pvr.ccz", box.substr(0, 20));

    // The key is shared by every later load, and setKeyPart below changes one part of it.
    TextureCipher::setKey(key);
    Texture* t = TextureCache::shared().addImage("res-default/good.pvr.ccz");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 3);
    EXPECT_EQ(TextureCache::shared().textureForKey("res-default/good.pvr.ccz"), t);
    // Without this the first row would get good.pvr.ccz straight from the cache and the wrong key
    // would not be tried.
    TextureCache::shared().removeAllTextures();

    // The first row has the right file and a key whose last part ends in e instead of d. The
    // second has the right key and the damaged file. Both give the same message, since the result
    // does not tell which of the two was wrong. The third is cut to 20 bytes and is not recognised
    // as a box.
    struct Case {
        const char* file;
        uint32_t lastPart;
        const char* logged;
    } cases[] = {
        {"res-default/good.pvr.ccz", 0x0badf00eu, "wrong texture key or damaged file"},
        {"res-default/damaged.pvr.ccz", 0x0badf00du, "wrong texture key or damaged file"},
        {"res-default/short.pvr.ccz", 0x0badf00du, "not an enciphered texture"},
    };
    for (const auto& c : cases) {
        // Parts count from 0, so 3 is the last of the four. The other three stay right throughout.
        TextureCipher::setKeyPart(3, c.lastPart);
        LogCapture log;
        EXPECT_EQ(TextureCache::shared().addImage(c.file), nullptr) << c.file;
        ASSERT_EQ(log.lines().size(), 1u) << c.file;
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    }
}

TEST_F(ResourceCacheTest, BitmapFontDescriptionWithPageAndKerning) {
    // The page is written beside the .fnt, because its file name is resolved against that folder.
    writePng("fonts/num_0.png", solidImage(32, 16, Color4B{}));
    writeFile("fonts/num.fnt",
              "info face=\"num\" size=16 bold=0 italic=0 charset=\"\" unicode=1\n"
              "common lineHeight=18 base=14 scaleW=32 scaleH=16 pages=1 packed=0\n"
              "page id=0 file=\"num_0.png\"\n"
              "chars count=2\n"
              "char id=48 x=0 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=9 page=0 chnl=15\n"
              "char id=49   x=8 y=0 width=6 height=12 xoffset=0 yoffset=2 xadvance=7 page=0 chnl=15\n"
              "kernings count=1\n"
              "kerning first=48 second=49 amount=-2\n");
    const BMFontConfiguration* font = BMFontCache::shared().configuration("fonts/num.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight, 18);
    EXPECT_EQ(font->base, 14);
    ASSERT_TRUE(font->glyph('1'));
    // Glyphs are looked up by character code: '0' is id 48 and '1' is id 49.
    EXPECT_EQ(font->glyph('1')->x, 8);
    EXPECT_EQ(font->glyph('0')->xAdvance, 9);
    // Kerning belongs to an ordered pair. From '0' to '1' the pen moves 9 - 2 = 7, while a pair
    // that is not listed gives 0 and keeps the plain advance.
    EXPECT_EQ(font->kerning('0', '1'), -2);
    EXPECT_EQ(font->kerning('1', '0'), 0);
    EXPECT_NE(TextureCache::shared().textureForKey("fonts/num_0.png"), nullptr);
    // The same pointer again: a parsed font is kept by the cache and not read twice.
    EXPECT_EQ(BMFontCache::shared().configuration("fonts/num.fnt"), font);
    // The fixture's TearDown does not touch this cache, so the test empties it itself.
    BMFontCache::shared().removeAll();
}

TEST_F(ResourceCacheTest, DamagedBitmapFontsLogOneLine) {
    writePng("fonts/p.png", solidImage(4, 4, Color4B{}));
    // Line numbers in the messages count from 1. In the third row the char line lacks y and
    // several other fields. In the fourth the description is sound, and TextureCache reports the
    // missing page by its full relative name.
    struct Case {
        const char* text;
        const char* logged;
    } cases[] = {
        {"common lineHeight=x base=1\npage id=0 file=\"p.png\"\n", "bad common line at line 1"},
        {"common lineHeight=10 base=8\nchar id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4\n", "no page"},
        {"common lineHeight=10 base=8\npage id=0 file=\"p.png\"\nchar id=65 x=0 width=4\n", "bad char line at line 3"},
        {"common lineHeight=10 base=8\npage id=0 file=\"gone.png\"\n", "TextureCache addImage: file not found fonts/gone.png"},
        {"", "no common line"},
    };
    for (const auto& c : cases) {
        // The same path is rewritten for each row without emptying the cache. Every row must log
        // its own line, so a failed font may not be remembered.
        writeFile("fonts/bad.fnt", c.text);
        LogCapture log;
        EXPECT_EQ(BMFontCache::shared().configuration("fonts/bad.fnt"), nullptr) << c.text;
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    }
    // A missing file is held to the same count of one line, here without fixing its wording.
    LogCapture log;
    EXPECT_EQ(BMFontCache::shared().configuration("fonts/none.fnt"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}
