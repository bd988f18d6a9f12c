#pragma once

// Helpers of the asset-list check: the baker's manifest, a reader for the
// property lists the pack uses, and small file utilities.

#include <map>
#include <memory>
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
std::string assetRoot();
bool readFile(const std::string& path, std::string& out);

/// A property-list value: dict, array, string, number or boolean.
struct PlistValue {
    enum class Type { Dict, Array, String, Number, Bool } type = Type::String;
    std::map<std::string, std::shared_ptr<PlistValue>> dict;
    std::vector<std::shared_ptr<PlistValue>> array;
    std::string text;
    double number = 0;
    const PlistValue* get(const std::string& key) const;
};

/// Parses the XML property-list text; null when it is not well formed.
std::shared_ptr<PlistValue> parsePlist(const std::string& xml);

/// "{{x,y},{w,h}}" or "{w,h}" into numbers; false when malformed.
bool parseRect(const std::string& text, int& x, int& y, int& w, int& h);
bool parseSize(const std::string& text, int& w, int& h);

} // namespace assetcheck
