/*
 * Turns the manifest's text into lists of things to bake, in two passes. The first splits each
 * line into words, checks the item's kind and word count, and stores it with its line number for
 * later messages. The second replaces each atlas, image or font that depends on language with one
 * copy per declared language, with the arguments already resolved. Argument values stay as text
 * until a getter converts them, so a bad number is not noticed while parsing.
 */
#include "Manifest.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

namespace baker {

// Returns a changed copy, so the stored value keeps its underscores and the other getters see the
// raw text. The fallback comes back as it is, underscores included.
std::string Args::str(const std::string& key, const std::string& fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return fallback;
    }
    std::string value = it->second;
    for (char& c : value) {
        if (c == '_') {
            c = ' ';
        }
    }
    return value;
}

// The fallback applies only to an absent key. A value that is not a number gives 0, because strtod
// reports no error here.
double Args::num(const std::string& key, double fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : std::strtod(it->second.c_str(), nullptr);
}

// Reads leading digits and ignores the rest, so "12px" gives 12 and "abc" gives 0. A bare flag is
// stored as "1" and reads as 1.
int Args::integer(const std::string& key, int fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : std::atoi(it->second.c_str());
}

unsigned Args::rgba(const std::string& key, unsigned fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return fallback;
    }
    unsigned value = static_cast<unsigned>(std::strtoul(it->second.c_str(), nullptr, 16));
    // The length of the text decides whether alpha is present. "FF0000" becomes 0xFF0000FF, fully
    // opaque, while eight digits are taken as they stand. Short forms are not widened: "FFF" gives
    // 0x000FFFFF.
    return it->second.size() <= 6 ? (value << 8) | 0xffu : value;
}

// Only keys are searched for a dot, so a value such as 0.5 does not make an item per language.
bool Args::byLanguage() const {
    for (const auto& [key, value] : m_values) {
        if (key.find('.') != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> Args::languages() const {
    std::vector<std::string> out;
    for (const auto& [key, value] : m_values) {
        const size_t dot = key.find('.');
        if (dot == std::string::npos) continue;
        const std::string tag = key.substr(dot + 1);
        if (std::find(out.begin(), out.end(), tag) == out.end()) out.push_back(tag);
    }
    return out;
}

// A plain value fills a key that is still unset, while a value for this language overwrites, so
// the order of the keys does not matter. With text=Hi and text.EN=Hello, EN gets Hello and CN gets
// Hi.
Args Args::forLanguage(const std::string& suffix, std::string& missing) const {
    Args out;
    std::set<std::string> perLanguage;
    for (const auto& [key, value] : m_values) {
        const size_t dot = key.find('.');
        if (dot == std::string::npos) {
            if (!out.has(key)) out.set(key, value);
            continue;
        }
        perLanguage.insert(key.substr(0, dot));
        if (key.substr(dot + 1) == suffix) out.set(key.substr(0, dot), value);
    }
    // Words must be written for every language; any other value a language
    // leaves out takes the painter's default.
    missing.clear();
    // Only "text" is compulsory, and only once some language has it: text.CN alone makes EN report
    // "text.EN", while an item with no text at all passes.
    if (perLanguage.count("text") && !out.has("text")) missing = "text." + suffix;
    return out;
}

namespace {

const std::string kLangMark = "{LANG}";

bool hasLangMark(const std::string& name) { return name.find(kLangMark) != std::string::npos; }

std::string withSuffix(std::string name, const std::string& suffix) {
    for (size_t at = name.find(kLangMark); at != std::string::npos; at = name.find(kLangMark, at)) {
        name.replace(at, kLangMark.size(), suffix);
        // The search resumes behind the inserted suffix, so a suffix that held the mark itself
        // could not make the loop endless.
        at += suffix.size();
    }
    return name;
}

// Accepts "64x48". Without an x the outputs stay untouched; a side that is zero, negative or not a
// number is rejected after they are written.
bool parseSize(const std::string& token, int& w, int& h) {
    auto x = token.find('x');
    if (x == std::string::npos) {
        return false;
    }
    w = std::atoi(token.substr(0, x).c_str());
    h = std::atoi(token.substr(x + 1).c_str());
    return w > 0 && h > 0;
}

Args parseArgs(const std::vector<std::string>& tokens, size_t from) {
    Args args;
    for (size_t i = from; i < tokens.size(); ++i) {
        // Splits at the first '=', so a value may contain more of them. When a key is repeated,
        // the last value wins.
        auto eq = tokens[i].find('=');
        if (eq == std::string::npos) {
            args.set(tokens[i], "1");
        } else {
            args.set(tokens[i].substr(0, eq), tokens[i].substr(eq + 1));
        }
    }
    return args;
}

} // namespace

// Adds to the lists without clearing them first. After a false return they may be half filled or
// half moved, so only the error is of use.
bool Manifest::parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Holds the line and its number by reference, so the message names the line being read, and
    // returns false so that callers can return it directly.
    auto fail = [&](const std::string& why) {
        error = "manifest line " + std::to_string(number) + ": " + why + ": " + line;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) {
            tokens.push_back(word);
        }
        // Extraction never yields an empty word, so the first character can be read once the line
        // is known to have a word.
        if (tokens.empty() || tokens[0][0] == '#') {
            continue;
        }
        const std::string& kind = tokens[0];
        // Each branch tests the word count too, so a line that is too short falls through to the
        // error at the end. Language and atlas lines take no arguments and also fail with extra
        // words.
        if (kind == "language" && tokens.size() == 3) {
            languages.push_back(LanguageEntry{tokens[1], tokens[2]});
        } else if (kind == "atlas" && tokens.size() == 2) {
            AtlasEntry atlas;
            atlas.name = tokens[1];
            atlas.line = number;
            atlases.push_back(std::move(atlas));
        } else if ((kind == "frame" || kind == "image") && tokens.size() >= 4) {
            PictureEntry picture;
            picture.name = tokens[1];
            picture.painter = tokens[3];
            picture.args = parseArgs(tokens, 4);
            picture.line = number;
            if (!parseSize(tokens[2], picture.width, picture.height)) {
                return fail("bad size");
            }
            if (kind == "image") {
                images.push_back(std::move(picture));
            } else if (atlases.empty()) {
                return fail("frame before any atlas");
            } else {
                // A frame joins the atlas declared last, so the order of lines decides where it
                // belongs.
                atlases.back().frames.push_back(std::move(picture));
            }
        } else if (kind == "font" && tokens.size() >= 2) {
            FontEntry font;
            font.path = tokens[1];
            font.args = parseArgs(tokens, 2);
            font.line = number;
            fonts.push_back(std::move(font));
        } else if (kind == "particle" && tokens.size() >= 3) {
            particles.push_back(ParticleEntry{tokens[1], tokens[2], parseArgs(tokens, 3), number});
        } else if (kind == "sound" && tokens.size() >= 4) {
            sounds.push_back(SoundEntry{tokens[1], tokens[2], tokens[3], parseArgs(tokens, 4), number});
        } else {
            return fail("unknown or incomplete item");
        }
    }
    // Expansion waits for the whole text, so language lines may stand below the items that use
    // them.
    return expandLanguages(error);
}

bool Manifest::expandLanguages(std::string& error) {
    auto known = [&](const std::string& suffix) {
        for (const LanguageEntry& l : languages) {
            if (l.suffix == suffix) return true;
        }
        return false;
    };
    // Resolves one item's arguments for a language, failing on a value for an
    // undeclared language or a word left out for a declared one.
    auto resolve = [&](const Args& args, const LanguageEntry& language, int line, const std::string& name,
                       Args& out) {
        // All suffixes of the item are checked, not just the current language's, so a mistyped one
        // is reported instead of being silently dropped.
        for (const std::string& tag : args.languages()) {
            if (!known(tag)) {
                error = "manifest line " + std::to_string(line) + ": " + name + ": no language " + tag;
                return false;
            }
        }
        std::string missing;
        // A caller may pass the same object as args and out. That works because the result is
        // built separately and args is not read after this assignment.
        out = args.forLanguage(language.suffix, missing);
        if (!missing.empty()) {
            error = "manifest line " + std::to_string(line) + ": " + name + " lacks " + missing;
            return false;
        }
        return true;
    };
    // Marked names already differ by suffix and can share the root, as does the first language.
    // With CN and EN declared, a plain name gets "" for CN and "i18n/EN/" for EN. The list must
    // not be empty here, which needLanguages checks beforehand.
    auto folderOf = [&](bool marked, const LanguageEntry& language) {
        return marked || language.suffix == languages.front().suffix ? std::string()
                                                                    : "i18n/" + language.suffix + "/";
    };
    auto needLanguages = [&](int line, const std::string& name) {
        if (!languages.empty()) return true;
        error = "manifest line " + std::to_string(line) + ": " + name + " is per language, but no language is declared";
        return false;
    };

    std::vector<AtlasEntry> expandedAtlases;
    for (AtlasEntry& atlas : atlases) {
        bool perLanguage = hasLangMark(atlas.name);
        // One frame with words per language makes the whole atlas per language, so its other
        // frames are repeated in each copy.
        for (const PictureEntry& f : atlas.frames) perLanguage = perLanguage || f.args.byLanguage();
        if (!perLanguage) {
            expandedAtlases.push_back(std::move(atlas));
            continue;
        }
        if (!needLanguages(atlas.line, atlas.name)) return false;
        for (const LanguageEntry& language : languages) {
            // Copied, not moved, because the next language starts again from the unresolved
            // original.
            AtlasEntry one = atlas;
            one.name = withSuffix(atlas.name, language.suffix);
            one.language = language.suffix;
            one.folder = folderOf(hasLangMark(atlas.name), language);
            for (PictureEntry& f : one.frames) {
                if (!resolve(f.args, language, f.line, f.name, f.args)) return false;
                // Frames take over the atlas's language and folder, so each can be drawn without
                // looking up its atlas.
                f.language = one.language;
                f.folder = one.folder;
            }
            expandedAtlases.push_back(std::move(one));
        }
    }
    atlases = std::move(expandedAtlases);

    std::vector<PictureEntry> expandedImages;
    for (PictureEntry& image : images) {
        const bool marked = hasLangMark(image.name);
        if (!marked && !image.args.byLanguage()) {
            // An item that does not depend on language passes through once, with language and
            // folder left empty, and needs no declared language.
            expandedImages.push_back(std::move(image));
            continue;
        }
        if (!needLanguages(image.line, image.name)) return false;
        for (const LanguageEntry& language : languages) {
            PictureEntry one = image;
            one.name = withSuffix(image.name, language.suffix);
            // Reads from the original and writes to the copy, so one language's values do not leak
            // into the next.
            if (!resolve(image.args, language, image.line, image.name, one.args)) return false;
            one.language = language.suffix;
            one.folder = folderOf(marked, language);
            expandedImages.push_back(std::move(one));
        }
    }
    images = std::move(expandedImages);

    std::vector<FontEntry> expandedFonts;
    for (FontEntry& font : fonts) {
        // Fonts follow the same steps as images, with the path in the role of the name.
        const bool marked = hasLangMark(font.path);
        if (!marked && !font.args.byLanguage()) {
            expandedFonts.push_back(std::move(font));
            continue;
        }
        if (!needLanguages(font.line, font.path)) return false;
        for (const LanguageEntry& language : languages) {
            FontEntry one = font;
            one.path = withSuffix(font.path, language.suffix);
            if (!resolve(font.args, language, font.line, font.path, one.args)) return false;
            one.language = language.suffix;
            one.folder = folderOf(marked, language);
            expandedFonts.push_back(std::move(one));
        }
    }
    fonts = std::move(expandedFonts);
    return true;
}

} // namespace baker
