#pragma once

#include <json/value.h>

#include <string>

/// Reads a JSON document from the asset roots, comments allowed. The path is
/// taken as it stands (no resource folder prefix).
class JsonAsset final {
public:
    JsonAsset() = delete;

    /// Parses the whole file into `out`. On failure answers false and puts the
    /// reader's formatted messages into `errors`; `out` then holds what the
    /// reader built before the error (null for a missing or empty file).
    static bool load(const std::string& path, Json::Value& out, std::string& errors);
    /// The string member `key` of an object, or an empty string when `root` is
    /// not an object, lacks the key or holds something else there.
    static std::string memberString(const Json::Value& root, const std::string& key);
};
