// A first start with the pictures decoded and the database opened in the
// background while the loading picture shows draws, frame for frame, the title
// the start without them draws, with the same log and no asset missing.

#include "app/LoadingLayer.h"
#include "support/GameFixture.h"

#include <filesystem>

namespace {

class StartUpBackgroundTest : public GameFixture {
protected:
    struct Start {
        eng::Image loadingFrame;  ///< the first frame drawn
        eng::Image titleFrame;    ///< the first frame drawn with the menu in place
        eng::Image menuFrame;     ///< 1.5 s later, the buttons arrived
        std::vector<std::string> log;
    };

    /// A first start on a fresh player, every frame drawn as the host draws it.
    Start firstStart(bool background) {
        Start out;
        log.clear();
        clock.setNowSeconds(kStart);  // the launch seeds the parade's turn times from it
        startGame();
        if (background) {
            EXPECT_TRUE(eng::TextureCache::shared().isPrefetched("res-default/mainPage.png"));
            EXPECT_TRUE(DBMgr::shared().isOpeningInBackground());
        } else {
            // Drops what was started: the load then does it all itself, as before.
            eng::TextureCache::shared().setDecoder(nullptr);
            eng::TextureCache::shared().setDecoder(&platform->decoder());
            DBMgr::shared().closeDB();
            EXPECT_FALSE(eng::TextureCache::shared().isPrefetched("res-default/mainPage.png"));
        }
        for (int i = 0; i < 600; ++i) {
            const LoadingLayer* page = SceneMgr::shared().getLoadingPage();
            const bool menu = page && page->getStartBtn();
            eng::Image frame = shot();
            if (i == 0) out.loadingFrame = frame;
            if (menu) {
                out.titleFrame = std::move(frame);
                break;
            }
        }
        EXPECT_FALSE(out.titleFrame.empty());
        for (int i = 0; i < 90; ++i) out.menuFrame = shot();
        EXPECT_FALSE(eng::TextureCache::shared().isPrefetched("res-default/mainPage.png"));
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        out.log = log.lines();
        stopGame();
        std::filesystem::remove(dataDir + "/gamedatabin");
        return out;
    }

    static size_t differingPixels(const eng::Image& a, const eng::Image& b) {
        if (a.rgba.size() != b.rgba.size()) return SIZE_MAX;
        size_t n = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4) n += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0;
        return n;
    }
};

} // namespace

TEST_F(StartUpBackgroundTest, TheTitleIsDrawnAsWithoutTheBackgroundStart) {
    const Start without = firstStart(false);
    const Start with = firstStart(true);
    EXPECT_EQ(differingPixels(with.loadingFrame, without.loadingFrame), 0u);
    EXPECT_EQ(differingPixels(with.titleFrame, without.titleFrame), 0u);
    EXPECT_EQ(differingPixels(with.menuFrame, without.menuFrame), 0u);
    save(with.menuFrame, "start-up-menu.png");
    EXPECT_EQ(with.log, without.log);
}
