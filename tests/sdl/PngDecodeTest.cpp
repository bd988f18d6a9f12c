// The PNG decoder gives, on the main thread and on workers alike, exactly the
// pixels SDL2_image gives: for every picture of the baked pack and for the
// other kinds of PNG a tool may write (palette with a transparent entry, RGB
// without alpha).

#include "SdlFixture.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlImageDecoder.h"

#include <SDL_image.h>

#include <filesystem>
#include <cstring>
#include <thread>

using namespace eng;

namespace {

// What SDL2_image makes of the bytes, as RGBA rows.
bool decodeWithSdlImage(const std::string& bytes, Image& out) {
    // The stream reads straight from bytes without a copy. IMG_LoadPNG_RW leaves it open, so it is
    // closed here whether loading worked or not.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) return false;
    // RGBA32 means the byte order R, G, B, A on every machine, and palette pictures are turned
    // into full colours on the way.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Row by row, because a surface may pad its rows: pitch can be larger than width * 4, while
    // Image has no gaps.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

// A file that cannot be opened gives an empty string here; the caller's checks on the bytes then
// fail.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// SDL2_image is the yardstick, and both ways of decoding are held against it. A failed ASSERT
// leaves only this helper, so a caller's loop still goes on to the next picture.
void expectSameAsSdlImage(const std::string& bytes, const std::string& name) {
    sdl::SdlImageDecoder decoder;
    Image expected, main, background;
    ASSERT_TRUE(decodeWithSdlImage(bytes, expected)) << name;
    // Starts after the reference decode, so it watches the engine's decoder alone: a good picture
    // must produce no log line on either path.
    LogCapture log;
    ASSERT_TRUE(decoder.decode(bytes, name, main)) << name;
    ASSERT_TRUE(decoder.decodeInBackground(bytes, background)) << name;
    EXPECT_TRUE(log.lines().empty()) << name;
    EXPECT_EQ(main.width, expected.width) << name;
    EXPECT_EQ(main.height, expected.height) << name;
    EXPECT_TRUE(main.rgba == expected.rgba) << name;
    EXPECT_TRUE(background.rgba == expected.rgba) << name;
}

class PngDecodeTest : public testsupport::SdlFixture {};

} // namespace

TEST_F(PngDecodeTest, EveryBakedPictureDecodesAsSdlImageDecodesIt) {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PAIRLINK_TEST_ASSETS)) {
        if (entry.path().extension() != ".png") continue;
        expectSameAsSdlImage(readBytes(entry.path()), entry.path().string());
        ++count;
    }
    // A folder with hardly any pictures would let the loop above pass while checking next to
    // nothing.
    EXPECT_GT(count, 50);
}

TEST_F(PngDecodeTest, PaletteAndOpaqueFilesDecodeAsSdlImageDecodesThem) {
    // A palette file with a transparent entry, and an RGB file with no alpha.
    SDL_Surface* palette = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(palette);
    SDL_Color colours[3] = {{200, 10, 30, 255}, {0, 120, 240, 255}, {9, 9, 9, 255}};
    SDL_SetPaletteColors(palette->format->palette, colours, 0, 3);
    // Rows are addressed through pitch because 7 bytes may be padded. (x + y) % 3 lays the three
    // colours in diagonals, so each entry is used.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) static_cast<Uint8*>(palette->pixels)[y * palette->pitch + x] = (x + y) % 3;
    // Entry 2 becomes the colour key, which the saved palette file carries as its transparent
    // entry.
    SDL_SetColorKey(palette, SDL_TRUE, 2);
    ASSERT_EQ(IMG_SavePNG(palette, path("palette.png").c_str()), 0) << IMG_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(palette, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_TRUE(rgb);
    // Conversion hands the colour key on to the new surface. It is switched off so that the second
    // file has no transparency.
    SDL_SetColorKey(rgb, SDL_FALSE, 0);
    ASSERT_EQ(IMG_SavePNG(rgb, path("rgb.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(palette);
    for (const char* name : {"palette.png", "rgb.png"}) expectSameAsSdlImage(readBytes(path(name)), name);
}

TEST_F(PngDecodeTest, BadBytesFailInTheBackgroundWithoutAWord) {
    sdl::SdlImageDecoder decoder;
    const std::string good = readBytes(std::filesystem::path(PAIRLINK_TEST_ASSETS) / "res-default/buttons.png");
    // Makes the cuts below meaningful: half of the file is then at least 500 bytes, well past the
    // header.
    ASSERT_GT(good.size(), 1000u);
    // 33 bytes are the 8 of the signature and the 25 of the first chunk: length 4, type 4, data
    // 13, checksum 4. That row has a complete header and no pixel data.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"header only", good.substr(0, 33)},
        {"not a picture", "\x89PNG\r\n\x1a\n this is not a picture"},
        {"jpeg, left to the main thread", "\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x10\x00\x10\x03"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Image out;
        // A mark: if a failed decode touched the output, the width would no longer be 3.
        out.width = 3;
        EXPECT_FALSE(decoder.decodeInBackground(c.bytes, out)) << c.what;
        EXPECT_EQ(out.width, 3) << c.what;
        EXPECT_TRUE(log.lines().empty()) << c.what;
    }
    // The same bytes on the main thread: one line that says why.
    LogCapture log;
    Image out;
    // Only here does a failure speak, with the file name in the line; decodeInBackground takes no
    // name and reports through its result alone.
    EXPECT_FALSE(decoder.decode(cases[0].bytes, "cut.png", out));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("ImageDecoder decode failed for cut.png: "), std::string::npos) << log.lines()[0];
}

TEST_F(PngDecodeTest, WorkersDecodeTheSameFileAtOnceAlike) {
    const std::string bytes = readBytes(std::filesystem::path(PAIRLINK_TEST_ASSETS) / "res-default/mainPage.png");
    sdl::SdlImageDecoder decoder;
    Image expected;
    // Decoded before any worker starts, so the reference cannot itself suffer from running at the
    // same time as another decode.
    ASSERT_TRUE(decoder.decodeInBackground(bytes, expected));
    Image images[3];
    bool ok[3] = {};
    std::vector<std::thread> workers;
    // i is captured by value because the loop changes it while workers run. Each worker writes its
    // own image and its own bool, and the results are read after the joins, so no lock is needed.
    // The one decoder is shared: its background path must bear calls from several threads at once.
    for (int i = 0; i < 3; ++i) workers.emplace_back([&, i] { ok[i] = decoder.decodeInBackground(bytes, images[i]); });
    for (std::thread& worker : workers) worker.join();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ok[i]);
        EXPECT_TRUE(images[i].rgba == expected.rgba);
    }
}
