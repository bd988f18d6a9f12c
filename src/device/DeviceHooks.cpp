/*
 * Connects the player data's hooks and the battle's effects to the shared device and stage
 * managers. Installing loads no resources: each lambda reaches its manager only when the hook is
 * called.
 */
#include "device/DeviceHooks.h"

#include "battle/BattleSound.h"
#include "data/PlayerDataHooks.h"
#include "device/BattleSoundPlayer.h"
#include "device/LangUtils.h"
#include "device/ResourceCache.h"
#include "device/SoundMgr.h"
#include "engine/render/Device.h"
#include "stage/StageMgr.h"

void DeviceHooks::install() {
    PlayerDataHooks& hooks = PlayerDataHooks::shared();
    hooks.loadLang = [] {
        LangUtils& lang = LangUtils::shared();
        // The language must be set first, because loadLang builds its file path from it.
        lang.setCurrentLangType(eng::Device::shared().getLanguage());
        lang.loadLang();  // a failure is logged; the game runs on with empty texts
    };
    hooks.loadImages = [] { ResourceCache::loadImages(); };
    hooks.loadSound = [] { SoundMgr::shared().loadSound(); };
    hooks.loadStageRes = [] { StageMgr::shared().loadStageRes(); };
    hooks.prefetchImages = [] { ResourceCache::prefetchImages(); };
    hooks.getText = [](const std::string& key) { return LangUtils::shared().getText(key); };
    hooks.getI18nTitle = [](const std::string& key) { return LangUtils::shared().getI18nTitle(key); };
    // The raw pointer stays valid because the player is never destroyed.
    BattleSound::install(&BattleSoundPlayer::shared());
}
