#pragma once

// Shared set-up of the fuzz targets: a quiet log, and an asset root of the
// target's own in a temporary folder, so loaders that read files by name read
// the fuzzer's bytes.

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzzsupport {

class AssetRoot {
public:
    /// Made on first use, removed when the process ends.
    static AssetRoot& shared() {
        static AssetRoot root;
        return root;
    }
    const std::string& path() const { return m_path; }
    void write(const std::string& relative, std::string_view bytes) const {
        const std::filesystem::path file = std::filesystem::path(m_path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    AssetRoot() {
        // In memory where there is such a folder: the loaders read a file every run.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::string pattern = (base / "pairlink-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        m_path = pattern;
        eng::FileUtils::shared().setSearchPaths({m_path});
        eng::FileUtils::shared().setWritablePath(m_path + "/data");
    }
    ~AssetRoot() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string m_path;
};

/// Log lines are the expected answer to bad input; printing them would only slow the run.
inline void quietLog() {
    eng::Log::setSink([](std::string_view) {});
}

inline std::string_view bytesOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzzsupport
