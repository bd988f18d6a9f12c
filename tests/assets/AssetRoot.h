#pragma once

// Helpers of the asset-list check: the baker's manifest and file reading.

#include <map>
#include <string>
#include <vector>

namespace assetcheck {

/// One manifest item: its kind ("frame", "image", "font", ...), its name, the
/// atlas it belongs to (frames only), its size (pictures only) and arguments.
/// Items made per language come once per language, with that language's
/// arguments, the language's suffix and the folder below the asset root
/// ("" or "i18n/EN/") they are baked into.
struct Item {
    std::string kind;
    std::string name;
    std::string atlas;
    int width = 0;
    int height = 0;
    std::map<std::string, std::string> args;
    std::string language;  ///< empty: the same for every language
    std::string folder;
};

/// The languages of the manifest, by suffix ("CN", "EN") with the folder code
/// of their language file; the first is the game's own.
std::vector<std::pair<std::string, std::string>> manifestLanguages(const std::string& path);
std::vector<Item> readManifest(const std::string& path);
std::string manifestPath();
std::string assetRoot();
bool readFile(const std::string& path, std::string& out);

} // namespace assetcheck
