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

private:
    std::map<std::string, std::string> m_values;
};

/// One picture: a frame of an atlas or a single image file.
struct PictureEntry {
    std::string name;    ///< frame name or path below res-default/
    int width = 0;
    int height = 0;
    std::string painter; ///< name of the painter that draws it
    Args args;
    int line = 0;
};

struct AtlasEntry {
    std::string name;    ///< res-default/<name>.plist and .png
    std::vector<PictureEntry> frames;
};

struct FontEntry {
    std::string path;    ///< fonts/<name>.fnt at the asset root
    Args args;
    int line = 0;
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
///   atlas <name>
///   frame <name> <W>x<H> <painter> [key=value ...]   (belongs to the last atlas)
///   image <path> <W>x<H> <painter> [key=value ...]
///   font <path> [key=value ...]
///   particle <name> <preset> [key=value ...]
///   sound <key> <path> <preset> [key=value ...]
/// Blank lines and lines starting with '#' are ignored.
struct Manifest {
    std::vector<AtlasEntry> atlases;
    std::vector<PictureEntry> images;
    std::vector<FontEntry> fonts;
    std::vector<ParticleEntry> particles;
    std::vector<SoundEntry> sounds;

    /// Parses the text; on a malformed line fills `error` and returns false.
    bool parse(const std::string& text, std::string& error);
};

} // namespace baker
