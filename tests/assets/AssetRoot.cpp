#include "AssetRoot.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetcheck {

std::string assetRoot() { return PAIRLINK_TEST_ASSETS; }
std::string manifestPath() { return std::string(PAIRLINK_SOURCE_DIR) + "/tools/baker/manifest.txt"; }

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::vector<Item> readManifest(const std::string& path) {
    std::vector<Item> items;
    std::string text;
    if (!readFile(path, text)) return items;
    std::istringstream in(text);
    std::string line, atlas;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> t;
        for (std::string w; words >> w;) t.push_back(w);
        if (t.empty() || t[0][0] == '#') continue;
        Item item;
        item.kind = t[0];
        item.name = t.size() > 1 ? t[1] : "";
        size_t argsFrom = 2;
        if (item.kind == "atlas") atlas = item.name;
        if (item.kind == "frame" || item.kind == "image") {
            item.atlas = item.kind == "frame" ? atlas : "";
            std::sscanf(t[2].c_str(), "%dx%d", &item.width, &item.height);
            argsFrom = 4;
        } else if (item.kind == "particle") {
            argsFrom = 3;
        } else if (item.kind == "sound") {
            item.args["path"] = t.size() > 2 ? t[2] : "";
            argsFrom = 4;
        }
        for (size_t i = argsFrom; i < t.size(); ++i) {
            auto eq = t[i].find('=');
            item.args[t[i].substr(0, eq)] = eq == std::string::npos ? "1" : t[i].substr(eq + 1);
        }
        items.push_back(item);
    }
    return items;
}

} // namespace assetcheck
