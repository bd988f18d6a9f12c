/*
 * Builds the settings object on first use and lets a non-empty channel asset replace its built-in
 * identifier.
 */
#include "data/GameConfig.h"

#include "engine/core/FileUtils.h"

GameConfig& GameConfig::shared() {
    static GameConfig instance;
    return instance;
}

const std::string& GameConfig::initChannelId() {
    std::optional<std::string> content = eng::FileUtils::shared().readAll("cid/channelid");
    if (content && !content->empty()) m_channelId = std::move(*content);
    return m_channelId;
}
