#pragma once

#include <map>
#include <string>
#include <vector>

namespace baker {

/// The named arguments of one manifest line ("key=value" tokens); '_' in a
/// value stands for a space, since tokens are separated by blanks.
class Args final {
public:
    void set(const std::string& key, const std::string& value) { m_values[key] = value; }
    bool has(const std::string& key) const { return m_values.count(key) != 0; }
    std::string str(const std::string& key, const std::string& fallback = "") const;
    double num(const std::string& key, double fallback = 0) const;
    int integer(const std::string& key, int fallback = 0) const;
    /// "RRGGBB" or "RRGGBBAA" in hex.
    unsigned rgba(const std::string& key, unsigned fallback) const;

    /// True when some value is given per language ("text.EN=...").
    bool byLanguage() const;
    /// The arguments as the language with that suffix sees them: "key.EN"
    /// overrides "key", values of other languages are dropped. Words ("text")
    /// given for some languages but neither for this one nor plainly are
    /// named in `missing`.
    Args forLanguage(const std::string& suffix, std::string& missing) const;
    /// The language suffixes the values are given for.
    std::vector<std::string> languages() const;

private:
    std::map<std::string, std::string> m_values;
};

/// A language the pack is baked in.
struct LanguageEntry {
    std::string suffix;  ///< of its atlases, images and fonts: "EN"
    std::string code;    ///< of its language file lang/lang-<code>.json: "en"
};

/// One picture: a frame of an atlas or a single image file.
struct PictureEntry {
    std::string name;    ///< frame name or path below res-default/
    int width = 0;
    int height = 0;
    std::string painter; ///< name of the painter that draws it
    Args args;
    int line = 0;
    std::string language; ///< suffix of the language it is drawn for; empty: every language
    std::string folder;   ///< below the asset root, "" or "i18n/<suffix>/"
};

struct AtlasEntry {
    std::string name;    ///< res-default/<name>.plist and .png
    std::vector<PictureEntry> frames;
    int line = 0;
    std::string language; ///< as PictureEntry
    std::string folder;
};

struct FontEntry {
    std::string path;    ///< fonts/<name>.fnt at the asset root
    Args args;
    int line = 0;
    std::string language; ///< as PictureEntry; its keys= come from this language's texts
    std::string folder;
};

struct ParticleEntry {
    std::string name;    ///< res-default/<name>.plist, texture res-default/<name>.png
    std::string preset;
    Args args;
    int line = 0;
};

struct SoundEntry {
    std::string key;
    std::string path;    ///< relative to the asset root
    std::string preset;
    Args args;
    int line = 0;
};

/// The list of everything the baker writes. Format, one item a line:
///   language <suffix> <code>                          (the first is the game's own)
///   atlas <name>
///   frame <name> <W>x<H> <painter> [key=value ...]   (belongs to the last atlas)
///   image <path> <W>x<H> <painter> [key=value ...]
///   font <path> [key=value ...]
///   particle <name> <preset> [key=value ...]
///   sound <key> <path> <preset> [key=value ...]
/// Blank lines and lines starting with '#' are ignored.
///
/// Languages: an atlas, image or font whose name holds "{LANG}" is baked once
/// per language, the suffix in its name ("titleStr{LANG}" -> titleStrCN,
/// titleStrEN). One with a plain name whose pictures carry words per language
/// ("text.CN=... text.EN=...") keeps its name: the game's own language is
/// baked into the asset root, every other one into i18n/<suffix>/, which the
/// game searches first when that language is on. Parsing expands both, so the
/// lists below hold one entry per language baked.
struct Manifest {
    std::vector<LanguageEntry> languages;
    std::vector<AtlasEntry> atlases;
    std::vector<PictureEntry> images;
    std::vector<FontEntry> fonts;
    std::vector<ParticleEntry> particles;
    std::vector<SoundEntry> sounds;

    /// Parses the text; on a malformed line fills `error` and returns false.
    bool parse(const std::string& text, std::string& error);

    /// The language of the game's own texts: the first declared; empty when none is.
    std::string baseLanguage() const { return languages.empty() ? std::string() : languages.front().suffix; }

private:
    bool expandLanguages(std::string& error);
};

} // namespace baker
