#pragma once

// The whole game on a software surface, with helpers to find where a widget
// is drawn: a still frame with the widget and one without it, and the box of
// the pixels that differ.

#include "support/GameFixture.h"

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "ui/BaseLayer.h"
#include "ui/BaseNode.h"

#include <algorithm>
#include <cstdlib>

class MetaScreenFixture : public GameFixture {
protected:
    // The views open over pages whose first-visit guides would take their taps.
    MetaScreenFixture() { guidesSeen = true; }
    struct Box {
        float left = 0, bottom = 0, right = 0, top = 0; ///< window points, y up
        int pixels = 0;
        float width() const { return right - left; }
        float height() const { return top - bottom; }
    };
    struct Screen {
        int width, height;
    };
    static constexpr Screen kScreens[3] = {{960, 640}, {1280, 720}, {1024, 768}};

    /// Frames that are not drawn: the software surface would make long waits slow.
    void frames(int count, float dt = 1.0f / 60) {
        eng::Director& director = eng::Director::shared();
        director.setRenderer(nullptr);
        GameFixture::frames(count, dt);
        director.setRenderer(renderer.get());
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    /// Pages on show once their fade has run.
    void settle() { seconds(0.6f); }

    /// A drawn frame in which no time passes, so nothing moves between two of them.
    eng::Image still() {
        eng::Director& director = eng::Director::shared();
        renderer->setDesignSize(director.getWinSize());
        eng::Image image;
        renderer->beginFrame();
        director.mainLoop(0);
        renderer->endFrame(&image);
        return image;
    }

    /// Where `node` is drawn: the box of the pixels that change when it is hidden.
    Box drawnBox(eng::Node* node) {
        const eng::Image with = still();
        node->setVisible(false);
        const eng::Image without = still();
        node->setVisible(true);
        Box box;
        box.left = 1e9f;
        box.bottom = 1e9f;
        box.right = -1e9f;
        box.top = -1e9f;
        const eng::Size win = eng::Director::shared().getWinSize();
        const float sx = win.width / static_cast<float>(with.width);
        const float sy = win.height / static_cast<float>(with.height);
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                const uint8_t* a = with.pixel(x, y);
                const uint8_t* b = without.pixel(x, y);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24) continue;
                ++box.pixels;
                const float wx = x * sx, wy = (with.height - 1 - y) * sy;
                box.left = std::min(box.left, wx);
                box.right = std::max(box.right, wx + sx);
                box.bottom = std::min(box.bottom, wy);
                box.top = std::max(box.top, wy + sy);
            }
        }
        return box;
    }

    /// The drawn box lies inside the expected one (within `slack` points) and
    /// fills most of it: a widget missing, moved or the wrong size fails.
    void expectDrawnIn(eng::Node* node, float left, float bottom, float width, float height, const char* what,
                       float slack = 6, float cover = 0.6f) {
        const Box box = drawnBox(node);
        ASSERT_GT(box.pixels, 0) << what << " is not drawn";
        EXPECT_GE(box.left, left - slack) << what;
        EXPECT_GE(box.bottom, bottom - slack) << what;
        EXPECT_LE(box.right, left + width + slack) << what;
        EXPECT_LE(box.top, bottom + height + slack) << what;
        EXPECT_GE(box.width(), width * cover) << what;
        EXPECT_GE(box.height(), height * cover) << what;
    }

    /// A tap on the middle of a widget as the window sees it.
    void tapOn(eng::Node* node) { tap(BaseNode::absCenterWorldPos(*node)); }

    /// Adds a full-screen view over the page on show, as the stage map does.
    template <class T>
    T* showOverPage(T* view, int z = 11) {
        BaseLayer* page = SceneMgr::shared().getCurrentPage();
        EXPECT_NE(page, nullptr);
        if (page) page->addChild(view, z);
        frames(1);
        return view;
    }

    static int storedInt(const std::string& key) {
        return DBMgr::shared().getRecordCount("SELECT configValue FROM UserSettingsInfo WHERE configKey='" + key +
                                              "';");
    }
    static eng::Size win() { return eng::Director::shared().getWinSize(); }
};
