#pragma once

#include "engine/core/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

/// A private asset root for the duration of a test, searched before (or
/// instead of) the baked pack, so files can be broken or left out on purpose.
class TempAssetRoot final {
public:
    explicit TempAssetRoot(bool withBakedPack) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pairlink-device-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_root = pattern;
        m_saved = eng::FileUtils::shared().searchPaths();
        std::vector<std::string> roots{m_root};
        if (withBakedPack) roots.emplace_back(PAIRLINK_TEST_ASSETS);
        eng::FileUtils::shared().setSearchPaths(roots);
    }
    ~TempAssetRoot() {
        eng::FileUtils::shared().setSearchPaths(m_saved);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    void write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = std::filesystem::path(m_root) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    const std::string& root() const { return m_root; }

private:
    std::string m_root;
    std::vector<std::string> m_saved;
};
