// Files from outside (descriptions, pictures) are checked as they are read:
// one log line for what is refused, and nothing wild ever reaches a drawing,
// a layout or a loop.
#include "SdlFixture.h"

#include "engine/core/Log.h"
#include "engine/render/AudioEngine.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/ParticleInfo.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <limits>
#include <unistd.h>

using namespace eng;
using testsupport::solidImage;

namespace {

// The two fixed keys make a description that passes when extra adds nothing wrong, so a refusal
// comes from extra. It goes in raw, inside the same dict, and must therefore be whole key and
// value pairs.
std::string particleWith(const std::string& extra) {
    return "<plist><dict><key>maxParticles</key><integer>20</integer><key>particleLifespan</key><real>0.3</real>" +
           extra + "</dict></plist>";
}

// One atlas with the single frame f.png. Both arguments are pasted into the XML unescaped: frame
// must be whole key and value pairs, and texture must hold no markup characters.
std::string atlasWith(const std::string& frame, const std::string& texture = "page.png") {
    return "<plist><dict><key>frames</key><dict><key>f.png</key><dict>" + frame +
           "</dict></dict><key>metadata</key><dict><key>textureFileName</key><string>" + texture +
           "</string></dict></dict></plist>";
}

// Most significant byte first, the order in which PNG stores lengths and sizes: be32(13) gives 00
// 00 00 0d. The braces build the string from four chars, so zero bytes count and the length is
// always 4.
std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

class OutsideInputTest : public testsupport::SdlFixture {
protected:
    // Both caches are shared by the whole process, so anything left here would be found by the
    // next test. They are emptied while the fixture is still up, before its own teardown.
    void TearDown() override {
        SpriteFrameCache::shared().removeAll();
        TextureCache::shared().removeAllTextures();
        SdlFixture::TearDown();
    }
};

TEST_F(OutsideInputTest, ParticleDescriptionsWithWildNumbersAreRefused) {
    // Each row spoils one key, and named is the key the log line must blame. 1e39 is a proper
    // number but overflows a float, whose largest value is about 3.4e38. -1e30 does fit in a float
    // and must still be refused, so being finite is not enough. For emitterType, -1 and 2 are the
    // nearest integers outside the accepted pair.
    struct Case {
        const char* extra;
        const char* named;
    } cases[] = {
        {"<key>emitterType</key><real>1e39</real>", "emitterType"},
        {"<key>emitterType</key><real>nan</real>", "emitterType"},
        {"<key>emitterType</key><integer>-1</integer>", "emitterType"},
        {"<key>emitterType</key><integer>2</integer>", "emitterType"},
        {"<key>blendFuncSource</key><real>1e39</real>", "blendFuncSource"},
        {"<key>blendFuncSource</key><integer>-1</integer>", "blendFuncSource"},
        {"<key>blendFuncDestination</key><integer>5</integer>", "blendFuncDestination"},
        {"<key>particleLifespanVariance</key><real>nan</real>", "particleLifespanVariance"},
        {"<key>speed</key><real>inf</real>", "speed"},
        {"<key>gravityy</key><real>-1e30</real>", "gravityy"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(ParticleInfo::parse(particleWith(c.extra), "p.plist")) << c.extra;
        // An ASSERT, because the next line reads lines()[0] and must not run on an empty log.
        ASSERT_EQ(log.lines().size(), 1u) << c.extra;
        EXPECT_EQ(log.lines()[0], std::string("ParticleInfo parse p.plist: bad ") + c.named);
    }
    // The GL factors and both emitter types stay accepted.
    EXPECT_TRUE(ParticleInfo::parse(particleWith("<key>emitterType</key><integer>1</integer>"
                                                 "<key>blendFuncSource</key><integer>1</integer>"
                                                 "<key>blendFuncDestination</key><integer>771</integer>"),
                                    "p.plist"));
    // Shipped descriptions have to pass as well, which catches limits drawn too tight for real
    // effects.
    for (const char* real : {"battleBlockElimEffect", "raysEffect", "luckboxEffect", "starEffect1"}) {
        const std::string path = std::string(PAIRLINK_TEST_ASSETS) + "/res-default/particleEffect/" + real + ".plist";
        EXPECT_TRUE(ParticleInfo::load(path)) << real;
    }
}

TEST_F(OutsideInputTest, AnEmitterWhoseParticlesAreBornDeadStillEndsItsFrame) {
    // Made in code, not read (the reader refuses such numbers): a huge emission
    // rate, and every particle born with no life.
    ParticleInfo info;
    // 10000 particles over a lifespan of 1e-6 s make 1e10 births a second, so one step of 1/60 s
    // would owe about 167 million of them.
    info.maxParticles = 10000;
    info.lifespan = 1e-6f;
    // NaN compares false with every number, so a lifespan that takes it in is neither above nor
    // below zero, and a test written only one way round can miss it.
    info.lifespanVariance = std::numeric_limits<float>::quiet_NaN();
    RefPtr<ParticleSystem> p = ParticleSystem::createWithInfo(info);
    ASSERT_TRUE(p);
    // Coming back from update is the main check. Particles that die at birth leave the pool
    // unfilled, so a loop that waits for a full pool would hang here instead of failing.
    for (int i = 0; i < 3; ++i) p->update(1.0f / 60);
    EXPECT_LE(p->getParticleCount(), 10000u);
}

TEST_F(OutsideInputTest, AtlasFramesOutsideTheirTextureAreRefused) {
    // The 16 x 16 size is what the rows below are measured against: {12,0},{8,4} ends at column
    // 20, and the turned {4,20} takes 20 columns on the page.
    writePng("res-default/page.png", solidImage(16, 16, Color4B{}));
    // One fault to a row. The offset and sourceSize rows use the good rectangle {0,0},{8,4}, so it
    // cannot be the rectangle that gets them refused.
    const char* bad[] = {
        "<key>frame</key><string>{{0,0},{17,4}}</string>",          // wider than the texture
        "<key>frame</key><string>{{12,0},{8,4}}</string>",          // runs off the right edge
        "<key>frame</key><string>{{-1,0},{8,4}}</string>",
        "<key>frame</key><string>{{0,0},{inf,4}}</string>",
        "<key>frame</key><string>{{0,0},{nan,4}}</string>",
        "<key>frame</key><string>{{0,0},{4,20}}</string><key>rotated</key><true/>",  // turned: 20 wide
        "<key>frame</key><string>{{0,0},{8,4}}</string><key>offset</key><string>{1e30,0}</string>",
        "<key>frame</key><string>{{0,0},{8,4}}</string><key>offset</key><string>{nan,0}</string>",
        "<key>frame</key><string>{{0,0},{8,4}}</string><key>sourceSize</key><string>{1e10,8}</string>",
        "<key>frame</key><string>{{0,0},{8,4}}</string><key>sourceSize</key><string>{-8,8}</string>",
    };
    for (const char* frame : bad) {
        writeFile("res-default/atlas.plist", atlasWith(frame));
        LogCapture log;
        // Every round rewrites the same path, and the cache loads a path once. Without emptying
        // it, a round could be skipped and log nothing.
        SpriteFrameCache::shared().removeAll();
        SpriteFrameCache::shared().addSpriteFramesWithFile("res-default/atlas.plist");
        EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("f.png"), nullptr) << frame;
        ASSERT_EQ(log.lines().size(), 1u) << frame;
        EXPECT_NE(log.lines()[0].find("bad frame f.png"), std::string::npos) << log.lines()[0];
    }
    // The limit is inclusive: 8 + 8 = 16 and 12 + 4 = 16 both end exactly on the texture's edge.
    writeFile("res-default/atlas.plist", atlasWith("<key>frame</key><string>{{8,12},{8,4}}</string>"));
    SpriteFrameCache::shared().removeAll();
    SpriteFrameCache::shared().addSpriteFramesWithFile("res-default/atlas.plist");
    EXPECT_NE(SpriteFrameCache::shared().spriteFrameByName("f.png"), nullptr);  // touching the corner is inside
}

TEST_F(OutsideInputTest, DescriptionsNameNoFileOutsideTheirFolder) {
    // A picture outside the asset root that a description must not reach.
    const std::string outside = root + "-outside.png";
    // The picture has to exist and be readable. Otherwise a reader that did follow the name would
    // also come back with nothing, and the two outcomes would look alike.
    ASSERT_TRUE(platform->decoder().savePng(solidImage(4, 4, Color4B{255, 0, 0, 255}), outside));
    writePng("res-default/page.png", solidImage(16, 16, Color4B{}));
    // A climb with "..", an absolute path, and a name that steps into sub and back out past its
    // start. The last ends one level above the description's folder but still under the asset
    // root, so the rule is the description's own folder, not the root.
    const std::string names[] = {"../../" + std::filesystem::path(outside).filename().string(), outside,
                                 "sub/../../page.png"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        {
            // The frame itself fits the page, which leaves the texture name as the one thing to
            // refuse.
            writeFile("res-default/atlas.plist", atlasWith("<key>frame</key><string>{{0,0},{4,4}}</string>", name));
            LogCapture log;
            SpriteFrameCache::shared().addSpriteFramesWithFile("res-default/atlas.plist");
            // The cache is not emptied between names. The next round loads the same path and must
            // log again, so a refused file may not be remembered as loaded.
            EXPECT_EQ(SpriteFrameCache::shared().size(), 0u);
            EXPECT_TRUE(log.contains("refused texture name")) << (log.lines().empty() ? "" : log.lines()[0]);
        }
        {
            LogCapture log;
            // The second argument supplies the folder that the name is judged against; the text
            // comes from memory, not from that file.
            EXPECT_FALSE(ParticleInfo::parse(particleWith("<key>textureFileName</key><string>" + name + "</string>"),
                                             "res-default/p.plist"));
            EXPECT_TRUE(log.contains("refused texture name"));
        }
        {
            // A complete font with one glyph that fits its page, so a null result comes from the
            // page file name.
            const std::string fnt = "info face=x\ncommon lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\n"
                                    "page id=0 file=\"" + name + "\"\nchar id=65 x=0 y=0 width=4 height=4 "
                                    "xoffset=0 yoffset=0 xadvance=4 page=0\n";
            LogCapture log;
            EXPECT_EQ(BMFontConfiguration::parse(fnt, "fonts/f.fnt"), nullptr);
            EXPECT_TRUE(log.contains("refused page file"));
        }
    }
    // Textures are keyed by full path, so this would find the picture if one of the readers had
    // loaded it after all.
    EXPECT_EQ(TextureCache::shared().textureForKey(outside), nullptr);
    // The file lies beside the fixture's root, not in it, so the test removes it itself.
    std::filesystem::remove(outside);
}

TEST_F(OutsideInputTest, OnlyPngAndJpegAreDecodedAndOnlyAtASizeTheirHeaderAllows) {
    // The PNG signature, then the length and type of the first chunk. The rows append width and
    // height, the next two fields of that chunk.
    const std::string png = "\x89PNG\r\n\x1a\n" + be32(13) + "IHDR";
    // Names and contents disagree on purpose: the bytes decide, not the extension. Literals
    // holding zero bytes carry an explicit length, since a plain literal would stop at the first
    // zero. huge.png claims 100000 x 100000, which at 4 bytes a pixel would be 40 GB.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        // An 86-byte file named .png that starts like an XCF and asks for 11 GB.
        {"xcf.png", std::string("gimp xcf file\0", 14) + be32(53000) + be32(53000) + std::string(64, '\0')},
        {"tiny.png", std::string("gimp xcf file\0", 14) + be32(0) + be32(0) + std::string(8, '\0')},
        {"bmp.png", "BM" + std::string(16, '\0') + "\xff\xff\xff\x7f\xff\xff\xff\x7f" + std::string(84, '\0')},
        {"svg.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" "
                    "height=\"8\"/></svg>"},
        {"huge.png", png + be32(100000) + be32(100000) + std::string(20, '\0')},
        {"zero.png", png + be32(0) + be32(16) + std::string(20, '\0')},
        {"huge.jpg", std::string("\xff\xd8\xff\xc0\x00\x11\x08\xfd\xe8\xfd\xe8\x03", 12) + std::string(40, '\0')},
        {"scan.jpg", std::string("\xff\xd8\xff\xda\x00\x08", 6) + std::string(40, '\0')},
    };
    for (const Case& c : cases) {
        writeFile(c.name, c.bytes);
        LogCapture log;
        EXPECT_EQ(TextureCache::shared().addImage(c.name), nullptr) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        // "refused" is the wording for bytes turned down by the header check. A file that passes
        // it and then breaks in the decoder logs "failed" instead.
        EXPECT_NE(log.lines()[0].find("ImageDecoder decode refused"), std::string::npos) << log.lines()[0];
    }
    // The game's own pictures read their size from the header and decode.
    for (const char* real : {"res-default/mainBg/mainBg.jpg", "res-default/loadingBg/loadingPageBg.jpg"}) {
        std::ifstream in(std::string(PAIRLINK_TEST_ASSETS) + "/" + real, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto header = ImageHeader::read(bytes);
        ASSERT_TRUE(header) << real;
        EXPECT_EQ(header->format, ImageHeader::Format::Jpeg);
        Image image;
        ASSERT_TRUE(platform->decoder().decode(bytes, real, image)) << real;
        // The size limit is judged on the header's numbers, so they must be the size the decoder
        // really produces.
        EXPECT_EQ(static_cast<uint32_t>(image.width), header->width);
        EXPECT_EQ(static_cast<uint32_t>(image.height), header->height);
    }
}

TEST_F(OutsideInputTest, AFileLargerThanAnyAssetIsNotRead) {
    writeFile("big.plist", "");
    // Growing the file with truncate writes no data, so going one byte past the limit stays quick
    // whatever the limit is.
    ASSERT_EQ(::truncate(path("big.plist").c_str(), static_cast<off_t>(FileUtils::kMaxFileBytes) + 1), 0);
    LogCapture log;
    EXPECT_FALSE(FileUtils::shared().readAll("big.plist"));
    EXPECT_TRUE(log.contains("FileUtils readAll: refused"));
    // The same file cut to 10 bytes is read again, so the refusal hung on the size and was not
    // remembered for the path.
    ASSERT_EQ(::truncate(path("big.plist").c_str(), 10), 0);
    EXPECT_EQ(FileUtils::shared().readAll("big.plist")->size(), 10u);
}

TEST_F(OutsideInputTest, TheRecordingAudioEngineKeepsOnlyRecentCalls) {
    RecordingAudioEngine audio;
    const size_t many = 5 * RecordingAudioEngine::kKeptCalls;
    for (size_t i = 0; i < many; ++i) audio.playEffect("sound/a.wav");
    // The count may lie anywhere from kKeptCalls to twice that, which leaves the engine free to
    // drop old calls in bulk instead of one at each call.
    EXPECT_GE(audio.calls().size(), RecordingAudioEngine::kKeptCalls);
    EXPECT_LE(audio.calls().size(), 2 * RecordingAudioEngine::kKeptCalls);
    // Effect numbers run on over dropped calls: the newest entry carries the total played, not its
    // place in the kept list.
    EXPECT_EQ(audio.calls().back(), "playEffect sound/a.wav -> " + std::to_string(many));
}

} // namespace
