// The JSON reader throws, rather than fails, on nesting deeper than its limit:
// every document the game reads (texts, sounds, settings, stages) must turn
// that into an ordinary refusal, never an exception across the game.
#include "TempAssetRoot.h"

#include "data/ConfigValues.h"
#include "device/JsonAsset.h"
#include "device/LangUtils.h"
#include "device/SoundMgr.h"
#include "engine/core/Log.h"
#include "stage/StageMgr.h"

namespace {

const std::string kDeep = std::string(5000, '[') + std::string(5000, ']');

TEST(DeepJsonTest, TooDeepADocumentIsRefusedNotThrown) {
    {
        TempAssetRoot root(false);
        for (const char* file : {"lang/lang-zh.json", "sound/sound.json", "config/settings.json", "stages/databin0",
                                 "stages/databin1", "stages/databin2", "deep.json"}) {
            root.write(file, kDeep);
        }
        eng::LogCapture log;
        Json::Value doc;
        std::string errors;
        EXPECT_FALSE(JsonAsset::load("deep.json", doc, errors));
        EXPECT_FALSE(errors.empty());
        LangUtils::shared().resetForTest();
        EXPECT_EQ(LangUtils::shared().loadLang(), 0);
        SoundMgr::shared().resetForTest();
        SoundMgr::shared().loadSound();
        EXPECT_EQ(SoundMgr::shared().getSoundPath("mainMusic"), "");
        EXPECT_FALSE(ConfigValues::shared().load());
        StageMgr::shared().clear();
        EXPECT_FALSE(StageMgr::shared().loadBtns());
        EXPECT_FALSE(StageMgr::shared().loadStages());
        EXPECT_FALSE(StageMgr::shared().loadMapInfos());
        StageMgr::shared().clear();
        LangUtils::shared().resetForTest();
        SoundMgr::shared().resetForTest();
    }
    ConfigValues::shared().load(); // the real settings again, for the tests after this one
}

} // namespace
