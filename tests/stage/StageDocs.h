#pragma once

#include "stage/StageMgr.h"

#include <json/reader.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

/// Parses a document written in a test (comments allowed, as the game reads them).
inline Json::Value parseDoc(const std::string& text) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value doc;
    std::string errors;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &doc, &errors)) << errors;
    return doc;
}

/// "{"0": x, "1": x, ...}" with n copies of the member text x.
inline std::string indexed(int n, const std::string& member) {
    std::string out = "{";
    for (int i = 0; i < n; ++i) out += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + member;
    return out + "}";
}

/// A fresh stage manager for each test, gone again afterwards.
class StageMgrFixture : public ::testing::Test {
protected:
    void SetUp() override { StageMgr::destroy(); }
    void TearDown() override { StageMgr::destroy(); }
    static StageMgr& stages() { return StageMgr::shared(); }
};
