/*
 * Keeps one process-wide set of callbacks and tests each before calling it, because calling an
 * empty std::function throws.
 */
#include "data/PlayerDataHooks.h"

PlayerDataHooks& PlayerDataHooks::shared() {
    // Allocated once and never deleted, so the hooks stay usable while static objects are
    // destroyed at exit.
    static PlayerDataHooks* instance = new PlayerDataHooks();
    return *instance;
}

void PlayerDataHooks::callRefreshBarPanel(int refreshType) const {
    if (refreshBarPanel) refreshBarPanel(refreshType);
}

void PlayerDataHooks::callRefreshEggBtn() const {
    if (refreshEggBtn) refreshEggBtn();
}

std::string PlayerDataHooks::text(const std::string& key) const { return getText ? getText(key) : key; }

std::string PlayerDataHooks::i18nTitle(const std::string& key) const {
    return getI18nTitle ? getI18nTitle(key) : key;
}

void PlayerDataHooks::reset() {
    loadLang = nullptr;
    loadImages = nullptr;
    loadSound = nullptr;
    loadStageRes = nullptr;
    prefetchImages = nullptr;
    refreshBarPanel = nullptr;
    refreshEggBtn = nullptr;
    getText = nullptr;
    getI18nTitle = nullptr;
}
