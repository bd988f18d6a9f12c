#pragma once

#include <functional>
#include <string>

/// The calls the player data makes into parts of the game that live elsewhere:
/// the scene manager's refreshes, the texts, and the steps of the start-up load
/// that belong to texts, atlases, sounds and stages. Each hook is empty until
/// its owner installs it; an empty hook does nothing (a text hook answers the
/// key itself), so the player data runs and tests on its own.
class PlayerDataHooks final {
public:
    static PlayerDataHooks& shared();
    PlayerDataHooks(const PlayerDataHooks&) = delete;
    PlayerDataHooks& operator=(const PlayerDataHooks&) = delete;

    // Start-up load steps, called by ResMgr::loadResource in its order.
    std::function<void()> loadLang;
    std::function<void()> loadImages;
    std::function<void()> loadSound;
    std::function<void()> loadStageRes;
    /// Starts decoding the pictures of loadImages (and the loading screen's own)
    /// in the background, ahead of the load; see ResMgr::prepareResource.
    std::function<void()> prefetchImages;

    /// SceneMgr::refreshBarPanel (type: 0 all, 1 heart icons, 2 heart label).
    std::function<void(int refreshType)> refreshBarPanel;
    /// SceneMgr::refreshEggBtn.
    std::function<void()> refreshEggBtn;
    /// LangUtils::getText and LangUtils::getI18nTitle.
    std::function<std::string(const std::string& key)> getText;
    std::function<std::string(const std::string& key)> getI18nTitle;

    void callRefreshBarPanel(int refreshType) const;
    void callRefreshEggBtn() const;
    std::string text(const std::string& key) const;
    std::string i18nTitle(const std::string& key) const;
    /// Empties every hook (tests).
    void reset();

private:
    PlayerDataHooks() = default;
};
