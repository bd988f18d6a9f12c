#pragma once

// Helpers of the asset-list check: the baker's manifest and file reading.

#include <map>
#include <string>
#include <vector>

namespace assetcheck {

/// One manifest item: its kind ("frame", "image", "font", ...), its name, the
/// atlas it belongs to (frames only), its size (pictures only) and arguments.
struct Item {
    std::string kind;
    std::string name;
    std::string atlas;
    int width = 0;
    int height = 0;
    std::map<std::string, std::string> args;
};

std::vector<Item> readManifest(const std::string& path);
std::string manifestPath();
std::string assetRoot();
bool readFile(const std::string& path, std::string& out);

} // namespace assetcheck
