/*
 * Supplies raw RGBA pictures and a test fixture that points the shared file lookup at a private
 * directory for the length of one test. SetUp starts the video subsystem, then builds the
 * renderer, then the platform on top of that renderer; TearDown takes them down in the opposite
 * order. The search paths belong to a shared FileUtils, so they are saved before being replaced
 * and put back afterwards.
 */
#pragma once

// A software renderer with the SDL services wired in, and a temporary asset
// root the test writes its own small pictures and descriptions into.

#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

inline eng::Image solidImage(int w, int h, eng::Color4B c) {
    eng::Image img;
    img.width = w;
    img.height = h;
    // Four bytes per pixel; the cast comes first so the product is computed in size_t, not int.
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = c.r;
        img.rgba[i + 1] = c.g;
        img.rgba[i + 2] = c.b;
        img.rgba[i + 3] = c.a;
    }
    return img;
}

// Overwrites the half-open rectangle x..x+w-1, y..y+h-1 without blending or clipping, so the
// caller keeps it inside the picture.
inline void fill(eng::Image& img, int x, int y, int w, int h, eng::Color4B c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            uint8_t* p = img.pixel(xx, yy);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
}

inline eng::Color4B pixelAt(const eng::Image& img, int x, int y) {
    const uint8_t* p = img.pixel(x, y);
    return eng::Color4B{p[0], p[1], p[2], p[3]};
}

class SdlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        renderer = eng::sdl::SdlRenderer::createSoftware(pixelW, pixelH);
        ASSERT_TRUE(renderer);
        renderer->setDesignSize(eng::Size{static_cast<float>(designW), static_cast<float>(designH)});
        platform = std::make_unique<eng::sdl::SdlPlatform>(*renderer, false);
        // mkdtemp writes the chosen name over the X characters, so the pattern must be a writable
        // array.
        char pattern[] = "/tmp/pairlink-render-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        root = pattern;
        savedRoots = eng::FileUtils::shared().searchPaths();
        eng::FileUtils::shared().setSearchPaths({root});
    }
    void TearDown() override {
        platform.reset();
        renderer.reset();
        eng::FileUtils::shared().setSearchPaths(savedRoots);
        std::filesystem::remove_all(root);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    std::string path(const std::string& relative) const { return root + "/" + relative; }
    void writeFile(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
        std::ofstream(path(relative), std::ios::binary) << bytes;
    }
    // A failed ASSERT_TRUE returns from this helper only; the calling test carries on.
    void writePng(const std::string& relative, const eng::Image& img) {
        std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
        ASSERT_TRUE(platform->decoder().savePng(img, path(relative)));
    }

    // SetUp reads these sizes, so a derived fixture has to change them before SdlFixture::SetUp
    // runs.
    int pixelW = 64, pixelH = 64, designW = 64, designH = 64;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer;
    std::unique_ptr<eng::sdl::SdlPlatform> platform;
    std::string root;
    std::vector<std::string> savedRoots;
};

} // namespace testsupport
