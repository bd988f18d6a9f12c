// Pictures decoded on worker threads ahead of their load: the load then only
// makes the texture, a bad file is still logged once by the load, and nothing
// prefetched outlives a reset of the cache or a change of decoder.

#include "SdlFixture.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlImageDecoder.h"

#include <atomic>

using namespace eng;
using testsupport::solidImage;

namespace {

// The real decoder, counting where it was asked to decode.
class CountingDecoder final : public ImageDecoder {
public:
    bool decode(const std::string& bytes, const std::string& name, Image& out) override {
        ++foreground;
        return m_real.decode(bytes, name, out);
    }
    bool decodeInBackground(const std::string& bytes, Image& out) const override {
        ++background;
        return m_real.decodeInBackground(bytes, out);
    }
    bool savePng(const Image& image, const std::string& path) override { return m_real.savePng(image, path); }

    int foreground = 0;
    mutable std::atomic<int> background{0};

private:
    sdl::SdlImageDecoder m_real;
};

class TexturePrefetchTest : public testsupport::SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        TextureCache::shared().setDecoder(&decoder);
    }
    void TearDown() override {
        TextureCache::shared().removeAllTextures();
        TextureCache::shared().setDecoder(&platform->decoder());
        SdlFixture::TearDown();
    }
    TextureCache& cache() { return TextureCache::shared(); }

    CountingDecoder decoder;
};

} // namespace

TEST_F(TexturePrefetchTest, APrefetchedPictureLoadsWithoutDecodingOnTheMainThread) {
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i) {
        files.push_back("res-default/p" + std::to_string(i) + ".png");
        writePng(files.back(), solidImage(8 + i, 4, Color4B{static_cast<uint8_t>(i * 20), 0, 0, 255}));
    }
    writePng("cached.png", solidImage(2, 2, Color4B{}));
    ASSERT_TRUE(cache().addImage("cached.png"));
    ASSERT_EQ(decoder.foreground, 1);

    std::vector<std::string> asked = files;
    asked.insert(asked.end(), {"cached.png", "missing.png", "res-default/p0.png", "atlas.pvr.ccz"});
    LogCapture log;
    cache().prefetch(asked);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(cache().isPrefetched("res-default/p3.png"));
    EXPECT_TRUE(cache().isPrefetched(path("res-default/p3.png")));
    EXPECT_FALSE(cache().isPrefetched("cached.png"));
    EXPECT_FALSE(cache().isPrefetched("missing.png"));

    // Taken in the reverse order: the last ones may still wait for a worker.
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        Texture* t = cache().addImage(*it);
        ASSERT_TRUE(t) << *it;
        EXPECT_EQ(t->getPixelsWide(), 8 + static_cast<int>(files.rend() - it) - 1);
        EXPECT_EQ(cache().keyForTexture(t), path(*it));
        EXPECT_FALSE(cache().isPrefetched(*it));
    }
    // A decode no worker had started is left to the load, which decodes it itself.
    EXPECT_EQ(decoder.background + decoder.foreground, 12 + 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TexturePrefetchTest, ABadPrefetchedFileIsLoggedOnceByItsLoad) {
    writeFile("damaged.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10", 24) + "rest");
    LogCapture log;
    cache().prefetch({"damaged.png"});
    EXPECT_EQ(cache().addImage("damaged.png"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("ImageDecoder decode failed for "), std::string::npos) << log.lines()[0];
    EXPECT_FALSE(cache().isPrefetched("damaged.png"));
}

TEST_F(TexturePrefetchTest, AResetOrANewDecoderDropsWhatWasPrefetched) {
    std::vector<std::string> files;
    for (int i = 0; i < 20; ++i) {
        files.push_back("q" + std::to_string(i) + ".png");
        writePng(files.back(), solidImage(64, 64, Color4B{0, static_cast<uint8_t>(i), 0, 255}));
    }
    cache().prefetch(files);
    cache().removeAllTextures();
    for (const std::string& file : files) EXPECT_FALSE(cache().isPrefetched(file)) << file;

    cache().prefetch(files);
    sdl::SdlImageDecoder other;
    cache().setDecoder(&other);
    for (const std::string& file : files) EXPECT_FALSE(cache().isPrefetched(file)) << file;
    cache().setDecoder(&decoder);

    const int before = decoder.foreground;
    ASSERT_TRUE(cache().addImage(files[5]));
    EXPECT_EQ(decoder.foreground, before + 1);
}
