/*
 * Reads the baker's manifest into a flat list of items, each with the folder, name, size and
 * arguments it is expected to be baked with. Lines are split into words, parsed into items, and
 * then items that vary by language are copied once per language. Names holding {LANG} and argument
 * keys with a dot mark such items. The order of lines counts: a frame belongs to the atlas line
 * before it, and the first language is the one whose files stay in the root folder.
 */
#include "AssetRoot.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetcheck {

std::string assetRoot() { return PAIRLINK_TEST_ASSETS; }
std::string manifestPath() { return std::string(PAIRLINK_SOURCE_DIR) + "/tools/baker/manifest.txt"; }

// Returns false, leaving out untouched, only when the file cannot be opened; an empty file
// succeeds with an empty string. Binary mode keeps line ends as stored.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

namespace {

std::vector<std::vector<std::string>> manifestLines(const std::string& path) {
    std::vector<std::vector<std::string>> lines;
    std::string text;
    if (!readFile(path, text)) return lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> t;
        for (std::string w; words >> w;) t.push_back(w);
        // Blank lines are dropped first, so t[0][0] is valid here and every returned line has at
        // least one word.
        if (t.empty() || t[0][0] == '#') continue;
        lines.push_back(t);
    }
    return lines;
}

// Arguments start after the fixed words, whose number depends on the kind. For "frame a.png 32x16
// w k=v" the size becomes 32 by 16, word 3 is passed over, and k=v is the first argument.
Item parseItem(const std::vector<std::string>& t, const std::string& atlas) {
    Item item;
    item.kind = t[0];
    item.name = t.size() > 1 ? t[1] : "";
    size_t argsFrom = 2;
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
        // Splits at the first equals sign, so a value may contain more of them. A bare word
        // becomes a flag with value "1", and a repeated key keeps its last value.
        item.args[t[i].substr(0, eq)] = eq == std::string::npos ? "1" : t[i].substr(eq + 1);
    }
    return item;
}

bool perLanguageArgs(const Item& item) {
    for (const auto& [key, value] : item.args) {
        if (key.find('.') != std::string::npos) return true;
    }
    return false;
}

bool marked(const std::string& name) { return name.find("{LANG}") != std::string::npos; }

std::string withSuffix(std::string name, const std::string& suffix) {
    const size_t at = name.find("{LANG}");
    return at == std::string::npos ? name : name.replace(at, 6, suffix);
}

// The item as one language bakes it: "key.EN" overrides "key", other languages' values go.
Item forLanguage(const Item& item, const std::string& suffix, const std::string& folder) {
    Item out = item;
    out.name = withSuffix(item.name, suffix);
    out.atlas = withSuffix(item.atlas, suffix);
    out.language = suffix;
    out.folder = folder;
    // Rebuilt in two passes so the override wins wherever it stands: with chars=A and chars.EN=B,
    // EN gets B and the other languages A.
    out.args.clear();
    for (const auto& [key, value] : item.args) {
        if (key.find('.') == std::string::npos && !out.args.count(key)) out.args[key] = value;
    }
    for (const auto& [key, value] : item.args) {
        const size_t dot = key.find('.');
        if (dot != std::string::npos && key.substr(dot + 1) == suffix) out.args[key.substr(0, dot)] = value;
    }
    return out;
}

} // namespace

std::vector<std::pair<std::string, std::string>> manifestLanguages(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& t : manifestLines(path)) {
        if (t[0] == "language" && t.size() == 3) out.emplace_back(t[1], t[2]);
    }
    return out;
}

std::vector<Item> readManifest(const std::string& path) {
    const auto languages = manifestLanguages(path);
    // Atlases with their frames, so an atlas is known to be per language
    // before its frames are handed out.
    std::vector<std::pair<Item, std::vector<Item>>> atlases;
    std::vector<Item> others;
    for (const auto& t : manifestLines(path)) {
        if (t[0] == "language") continue;
        if (t[0] == "atlas") {
            atlases.push_back({parseItem(t, ""), {}});
        } else if (t[0] == "frame" && !atlases.empty()) {
            atlases.back().second.push_back(parseItem(t, atlases.back().first.name));
        } else {
            others.push_back(parseItem(t, ""));
        }
    }
    // A marked name already differs per language, so its files can share the root. Otherwise every
    // language but the first needs its own i18n folder to keep equal names apart.
    auto folderOf = [&](bool nameMarked, const std::string& suffix) {
        return nameMarked || languages.empty() || suffix == languages.front().first ? std::string()
                                                                                  : "i18n/" + suffix + "/";
    };
    std::vector<Item> items;
    for (const auto& [atlas, frames] : atlases) {
        bool perLanguage = marked(atlas.name);
        // One frame with a per-language argument makes the whole atlas per language, with all its
        // frames, since they share one texture.
        for (const Item& f : frames) perLanguage = perLanguage || perLanguageArgs(f);
        if (!perLanguage) {
            items.push_back(atlas);
            items.insert(items.end(), frames.begin(), frames.end());
            continue;
        }
        for (const auto& [suffix, code] : languages) {
            const std::string folder = folderOf(marked(atlas.name), suffix);
            items.push_back(forLanguage(atlas, suffix, folder));
            for (const Item& f : frames) items.push_back(forLanguage(f, suffix, folder));
        }
    }
    for (const Item& item : others) {
        if (!marked(item.name) && !perLanguageArgs(item)) {
            items.push_back(item);
            continue;
        }
        // Without language lines this loop adds nothing, so such items vanish from the list.
        for (const auto& [suffix, code] : languages) items.push_back(forLanguage(item, suffix, folderOf(marked(item.name), suffix)));
    }
    return items;
}

} // namespace assetcheck
