// The title picture in each language, drawn from the pack as the game loads it:
// the language chosen (or not), the texts and the common atlases loaded the way
// the start-up does, then the logo, the menu buttons with their captions and a
// title frame drawn off-screen (written to <build>/title-picture-*.png). English
// changes the picture; choosing Chinese draws exactly what no choice draws, and
// nothing the picture asks for is missing.

#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ResourceCache.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Device.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kW = 1280, kH = 720;

struct Region {
    const char* what;
    int x, y, w, h;  ///< in the picture's pixels, y down
};

// Where the words sit in the picture below (centres as placed, sizes of the frames).
const Region kWordRegions[] = {
    {"logo ribbon", 640 - 126, 140 - 4 + 60, 252, 62},
    {"start caption", 640 - 110, 360 - 32, 220, 64},
    {"thunder caption", 640 - 110, 480 - 32, 220, 64},
    {"settings caption", 120 - 80, 640 - 28, 160, 56},
    {"settings title", 1100 - 160, 120 - 40, 320, 80},
};

class TitlePicture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_renderer = eng::sdl::SdlRenderer::createSoftware(kW, kH);
        ASSERT_TRUE(m_renderer);
        m_renderer->setDesignSize(eng::Size{kW, kH});
        m_platform = std::make_unique<eng::sdl::SdlPlatform>(*m_renderer, false);
        m_savedRoots = eng::FileUtils::shared().searchPaths();
    }
    void TearDown() override {
        LangUtils::shared().resetForTest();
        eng::AutoreleasePool::shared().clear();
        eng::SpriteFrameCache::shared().removeAll();
        m_platform.reset();
        m_renderer.reset();
        eng::FileUtils::shared().setSearchPaths(m_savedRoots);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// The picture with `chosen` picked on the host (-1: nothing picked) on a
    /// device that says English, so only the choice can bring English in.
    eng::Image draw(int chosen, std::vector<std::string>& log) {
        LangUtils& lang = LangUtils::shared();
        lang.resetForTest();
        eng::SpriteFrameCache::shared().removeAll();
        eng::TextureCache::shared().removeAllTextures();
        eng::FileUtils::shared().setSearchPaths({PAIRLINK_TEST_ASSETS});
        eng::LogCapture capture;
        if (chosen >= 0) {
            EXPECT_TRUE(lang.setChosenLangType(chosen));
        }
        lang.setCurrentLangType(eng::Device::English);
        EXPECT_EQ(lang.loadLang(), 1);
        ResourceCache::loadImages();

        eng::Node* root = eng::Node::create();
        auto add = [&](eng::Sprite* s, float x, float y) {
            if (!s) return static_cast<eng::Sprite*>(nullptr);
            s->setPosition(x, y);
            root->addChild(s);
            return s;
        };
        auto frame = [](const std::string& name) { return eng::Sprite::createWithSpriteFrameName(name); };
        auto button = [&](const std::string& bg, const std::string& caption, float x, float y) {
            eng::Sprite* b = add(frame(bg), x, y);
            eng::Sprite* c = frame(caption);
            if (b && c) {
                c->setPosition(b->getContentSize().width / 2, b->getContentSize().height / 2);
                b->addChild(c);
            }
        };
        add(eng::Sprite::create(ResolutionUtils::getResolvePath("loadingBg/quinoralogo.png")), 640, kH - 140);
        button("button/blueHBtn.png", "button/startGameBtnStr.png", 640, kH - 360);
        button("button/yellowHBtn.png", "button/thunderBtnStr.png", 640, kH - 480);
        button("button/redRBtn.png", "button/settingBtnStr.png", 120, kH - 640);
        add(frame(lang.getI18nTitle("settingsTitle")), 1100, kH - 120);

        m_renderer->beginFrame();
        root->visit(*m_renderer, eng::AffineTransform::IDENTITY);
        eng::Image shot;
        m_renderer->endFrame(&shot);
        log = capture.lines();
        return shot;
    }

    /// Pixels of the region unlike the picture's empty corner: something is drawn there.
    static int inked(const eng::Image& a, const Region& r) {
        const uint8_t* empty = a.pixel(0, 0);
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                const uint8_t* p = a.pixel(x, y);
                if (p[0] != empty[0] || p[1] != empty[1] || p[2] != empty[2]) ++n;
            }
        }
        return n;
    }

    static int differing(const eng::Image& a, const eng::Image& b, const Region& r) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                const uint8_t* p = a.pixel(x, y);
                const uint8_t* q = b.pixel(x, y);
                if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++n;
            }
        }
        return n;
    }

    std::unique_ptr<eng::sdl::SdlRenderer> m_renderer;
    std::unique_ptr<eng::sdl::SdlPlatform> m_platform;
    std::vector<std::string> m_savedRoots;
};

TEST_F(TitlePicture, EnglishChangesTheWordsAndChineseMatchesNoChoice) {
    std::vector<std::string> logNone, logZh, logEn;
    const eng::Image none = draw(-1, logNone);
    const eng::Image zh = draw(eng::Device::Chinese, logZh);
    const eng::Image en = draw(eng::Device::English, logEn);
    ASSERT_EQ(none.width, kW);
    ASSERT_EQ(en.width, kW);
    m_platform->decoder().savePng(zh, std::string(PAIRLINK_BINARY_DIR) + "/title-picture-zh.png");
    m_platform->decoder().savePng(en, std::string(PAIRLINK_BINARY_DIR) + "/title-picture-en.png");
    for (const auto* log : {&logNone, &logZh, &logEn}) {
        std::string lines;
        for (const std::string& l : *log) lines += "\n  " + l;
        EXPECT_TRUE(log->empty()) << "asked for and missing:" << lines;
    }

    EXPECT_EQ(none.rgba, zh.rgba) << "choosing Chinese must draw what no choice draws";
    for (const Region& r : kWordRegions) {
        // Both languages draw there, and English draws other words.
        EXPECT_GT(inked(zh, r), r.w * r.h / 10) << r.what;
        EXPECT_GT(inked(en, r), r.w * r.h / 10) << r.what;
        EXPECT_GT(differing(en, zh, r), r.w * r.h / 20) << r.what;
    }
}

} // namespace
