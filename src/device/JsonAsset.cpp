#include "device/JsonAsset.h"

#include "engine/core/FileUtils.h"

#include <json/reader.h>

#include <memory>

bool JsonAsset::load(const std::string& path, Json::Value& out, std::string& errors) {
    out = Json::Value();
    errors.clear();
    // A missing file reads as an empty document, which the reader refuses with its own message.
    const std::string text = eng::FileUtils::shared().readAll(path).value_or(std::string());
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The reader throws, rather than fails, on nesting deeper than its stack
    // limit; nothing may be thrown across the game's code.
    try {
        return reader->parse(text.data(), text.data() + text.size(), &out, &errors);
    } catch (const Json::Exception& e) {
        out = Json::Value();
        errors = e.what();
        return false;
    }
}

std::string JsonAsset::memberString(const Json::Value& root, const std::string& key) {
    // A hand-edited table may hold any shape; asking a non-object for a member would abort.
    if (!root.isObject()) return {};
    const Json::Value* value = root.find(key.data(), key.data() + key.size());
    return value && value->isString() ? value->asString() : std::string();
}
