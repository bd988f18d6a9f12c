// A script is outside input: every byte of a word counts, and its numbers stay
// within what a run can mean.
#include "../../host/InputScript.h"

#include <gtest/gtest.h>

namespace {

using host::InputScript;

TEST(ScriptLimitsTest, NulBytesAndNumbersBeyondARunAreRefused) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"at 0\0junk key back\n"s, "line 1: NUL byte"},
        {"at 1 screenshot a.png\0/etc/passwd\n"s, "line 1: NUL byte"},
        {"at 1e308 key back\n", "line 1: expected 'at SECONDS command'"},
        {"at 10000001 key back\n", "line 1: expected 'at SECONDS command'"},
        {"at 1 tap 1e30 5\n", "line 1: expected 'tap X Y'"},
        {"at 1 tap 5 -100001\n", "line 1: expected 'tap X Y'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    const auto ok = InputScript::parse("at 9999999 tap -100000 100000\n", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->commands().size(), 1u);
}

} // namespace
