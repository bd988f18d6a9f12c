/*
 * Checks text rendering, audio and particle descriptions through the engine's own interfaces,
 * using files written into the fixture's temporary root. Text is judged by picture size and by
 * where the first opaque pixels fall, which avoids depending on exact glyph shapes. Audio is
 * tested once with a recorder that turns calls into strings and once with the real mixer. The
 * failure cases capture the log and require exactly one line per bad or missing file.
 */
#include "SdlFixture.h"

#include "engine/core/Log.h"
#include "engine/render/AudioEngine.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/ParticleInfo.h"
#include "engine/sdl/SdlAudioEngine.h"

#include <cstring>

using namespace eng;

namespace {

// A short PCM 16-bit 44100 Hz mono WAV of silence.
std::string silentWav(int samples) {
    std::string w;
    // WAV fields are little-endian, so the low byte goes first: 44100, hex AC44, is written as 44
    // AC 00 00.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += static_cast<char>(v >> (8 * i)); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) w += static_cast<char>(v >> (8 * i)); };
    w += "RIFF";
    // The RIFF size leaves out the first 8 bytes: 36 for the rest of the header plus 2 bytes per
    // sample. For 4410 samples that is 8856, with 8820 in the data chunk.
    u32(36 + samples * 2);
    w += "WAVEfmt ";
    u32(16);
    // Format 1 is plain PCM; the next field is the channel count.
    u16(1);
    u16(1);
    u32(44100);
    // Bytes per second, which is the sample rate times the 2-byte frame written next.
    u32(44100 * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(samples * 2);
    w.append(static_cast<size_t>(samples) * 2, '\0');
    return w;
}

using TextAndSoundTest = testsupport::SdlFixture;

// Counts rows holding at least one pixel with alpha above 128, so faint antialiased edges do not
// count as ink. The break keeps a row from being counted twice.
int inkRows(const Image& img) {
    int rows = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (img.pixel(x, y)[3] > 128) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// Scans column by column, so the result is the left edge of the ink, or -1 for a picture without
// any.
int firstInkColumn(const Image& img) {
    for (int x = 0; x < img.width; ++x)
        for (int y = 0; y < img.height; ++y)
            if (img.pixel(x, y)[3] > 128) return x;
    return -1;
}

} // namespace

TEST_F(TextAndSoundTest, SystemFontTextGrowsWithLinesAndAlignsInItsBox) {
    FontRasterizer* fonts = FontRasterizer::installed();
    ASSERT_TRUE(fonts);
    TextStyle style;
    style.fontSize = 24;
    Image one, two;
    ASSERT_TRUE(fonts->render("Ab 关卡", style, one));
    ASSERT_TRUE(fonts->render("Ab 关卡\nAb", style, two));
    EXPECT_GT(one.width, 40);
    EXPECT_GE(one.height, 24);
    // The second line is shorter and has no Chinese characters, yet must take the same height:
    // line height comes from the font, not from the glyphs used.
    EXPECT_EQ(two.height, 2 * one.height);
    EXPECT_GT(inkRows(one), 10);

    style.dimensions = Size{200, 100};
    style.hAlign = TextHAlignment::Right;
    Image boxed;
    ASSERT_TRUE(fonts->render("Ab", style, boxed));
    EXPECT_EQ(boxed.width, 200);
    EXPECT_EQ(boxed.height, 100);
    // Right-aligned, two letters at size 24 must fit in the last 50 columns of the 200.
    EXPECT_GT(firstInkColumn(boxed), 150);
    auto firstInkRow = [](const Image& img) {
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixel(x, y)[3] > 128) return y;
        return -1;
    };
    EXPECT_LT(firstInkRow(boxed), 20);  // top by default
    style.vAlign = TextVAlignment::Bottom;
    ASSERT_TRUE(fonts->render("Ab", style, boxed));
    // The box is 100 high and holds one line, so ink starts near the top, below row 60 or between
    // 25 and 50 depending on vAlign alone.
    EXPECT_GT(firstInkRow(boxed), 60);
    style.vAlign = TextVAlignment::Center;
    ASSERT_TRUE(fonts->render("Ab", style, boxed));
    EXPECT_GT(firstInkRow(boxed), 25);
    EXPECT_LT(firstInkRow(boxed), 50);
    style.vAlign = TextVAlignment::Top;

    // A long line wraps inside the box width.
    style.hAlign = TextHAlignment::Left;
    // Only the width is fixed; with a height of 0 the picture grows with the number of wrapped
    // lines.
    style.dimensions = Size{120, 0};
    Image wrapped;
    ASSERT_TRUE(fonts->render("one two three four five six", style, wrapped));
    EXPECT_EQ(wrapped.width, 120);
    EXPECT_GE(wrapped.height, 3 * one.height);

    TextStyle bold = style;
    bold.fontName = "DroidSans-Bold";
    bold.dimensions = Size{};
    Image regular, heavy;
    // Both styles drop the box, so each width comes from the text itself and the two weights can
    // be compared.
    style.dimensions = Size{};
    ASSERT_TRUE(fonts->render("WWWW", style, regular));
    ASSERT_TRUE(fonts->render("WWWW", bold, heavy));
    EXPECT_GT(heavy.width, regular.width);
}

TEST_F(TextAndSoundTest, RecordingAudioNotesEveryCall) {
    RecordingAudioEngine rec;
    AudioEngine::install(&rec);
    AudioEngine& audio = AudioEngine::shared();
    audio.playBackgroundMusic("sound/main.ogg", true);
    const unsigned a = audio.playEffect("sound/click.wav");
    const unsigned b = audio.playEffect("sound/warn.wav", true);
    audio.stopEffect(b);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    // rec is a local, so it is uninstalled before it goes out of scope; the recorded calls stay
    // readable on rec itself.
    AudioEngine::install(nullptr);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    // Effect ids appear in the text, so this fixes the numbering from 1 as well as the order of
    // the calls.
    const std::vector<std::string> expected = {
        "playBackgroundMusic sound/main.ogg loop", "playEffect sound/click.wav -> 1", "playEffect sound/warn.wav loop -> 2",
        "stopEffect 2", "pauseAllEffects", "resumeAllEffects", "pauseBackgroundMusic", "resumeBackgroundMusic",
        "stopBackgroundMusic"};
    EXPECT_EQ(rec.calls(), expected);
}

TEST_F(TextAndSoundTest, MixerPlaysFilesAndLogsMissingOnes) {
    // A tenth of a second at 44100 Hz; it is played looped below so it cannot run out before the
    // checks.
    writeFile("sound/tick.wav", silentWav(4410));
    // Starts like a WAV but has no usable format or data chunk, so it is found and then fails to
    // load.
    writeFile("sound/bad.wav", "RIFF????WAVEjunk");
    auto audio = sdl::SdlAudioEngine::open();
    // Machines without a sound device skip the rest instead of failing.
    if (!audio) GTEST_SKIP() << "no audio device";
    const unsigned id = audio->playEffect("sound/tick.wav", true);
    EXPECT_NE(id, 0u);
    audio->stopEffect(id);
    audio->stopEffect(id);  // already stopped: harmless
    audio->playBackgroundMusic("sound/tick.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    for (const char* file : {"sound/none.wav", "sound/bad.wav"}) {
        // A fresh capture per file, so the line count belongs to that file alone.
        LogCapture log;
        EXPECT_EQ(audio->playEffect(file), 0u);
        EXPECT_EQ(log.lines().size(), 1u) << file;
    }
}

TEST_F(TextAndSoundTest, ParticleDescriptionReadsEmitterKeys) {
    writeFile("res-default/particleEffect/spark.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>40</integer>
<key>duration</key><real>0.5</real>
<key>emitterType</key><integer>0</integer>
<key>angle</key><real>90</real><key>angleVariance</key><real>180</real>
<key>speed</key><real>120</real>
<key>particleLifespan</key><real>0.4</real>
<key>startParticleSize</key><real>16</real>
<key>finishParticleSize</key><real>2</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>
<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
<key>gravityy</key><real>-200</real>
<key>blendFuncSource</key><integer>770</integer>
<key>blendFuncDestination</key><integer>1</integer>
<key>someToolKey</key><string>ignored</string>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>)");
    auto p = ParticleInfo::load("res-default/particleEffect/spark.plist");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->maxParticles, 40);
    EXPECT_FLOAT_EQ(p->duration, 0.5f);
    // emitterType 0 selects this mode.
    EXPECT_EQ(p->mode, ParticleInfo::Mode::Gravity);
    EXPECT_FLOAT_EQ(p->gravity.y, -200);
    EXPECT_FLOAT_EQ(p->startColor.g, 0.5f);
    EXPECT_EQ(p->blend.mode(), BlendFunc::Mode::Additive);
    // The plist names only spark.png; the path is taken relative to the folder of the description.
    EXPECT_EQ(p->texturePath, "res-default/particleEffect/spark.png");
}

TEST_F(TextAndSoundTest, DamagedParticleDescriptionsLogOneLine) {
    // In turn: a document cut off before its closing tags, one that parses but allows no
    // particles, and one whose root is an array instead of a dict.
    struct Case {
        const char* text;
        const char* logged;
    } cases[] = {
        {"<plist><dict><key>maxParticles</key><integer>5</integer>", "bad description"},
        {"<plist><dict><key>maxParticles</key><integer>0</integer></dict></plist>", "bad maxParticles"},
        {"<plist><array/></plist>", "bad description"},
    };
    for (const auto& c : cases) {
        writeFile("p.plist", c.text);
        LogCapture log;
        EXPECT_FALSE(ParticleInfo::load("p.plist")) << c.text;
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    }
    LogCapture log;
    EXPECT_FALSE(ParticleInfo::load("gone.plist"));
    EXPECT_EQ(log.lines().size(), 1u);
}
