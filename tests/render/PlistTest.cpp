/*
 * Checks the plist reader on text held in the tests: typed values from a nested dictionary,
 * refusal of malformed input, and points and rectangles written in braces. Failure shows as a
 * result that tests false, and parse can also fill a caller's string with the reason.
 */
#include "engine/render/Plist.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(PlistTest, ReadsNestedValuesEntitiesAndComments) {
    const char* xml = R"(<?xml version="1.0"?>
<!DOCTYPE plist>
<plist version="1.0">
<!-- made by hand -->
<dict>
  <key>name</key><string>a &amp; b &lt;c&gt; &#x4E2D;</string>
  <key>count</key><integer>-3</integer>
  <key>ratio</key><real>0.25</real>
  <key>on</key><true/>
  <key>list</key><array><string>x</string><false/><dict/></array>
  <key>empty</key><string/>
</dict>
</plist>)";
    std::string error;
    auto root = Plist::parse(xml, &error);
    ASSERT_TRUE(root) << error;
    // The character reference 4E2D comes out as its three UTF-8 bytes, E4 B8 AD.
    EXPECT_EQ(root->stringFor("name"), "a & b <c> \xE4\xB8\xAD");
    EXPECT_EQ(root->numberFor("count"), -3);
    EXPECT_EQ(root->numberFor("ratio"), 0.25);
    EXPECT_TRUE(root->find("on")->asBool());
    ASSERT_EQ(root->find("list")->items().size(), 3u);
    // The default passed is true, so false can only come from the element itself.
    EXPECT_FALSE(root->find("list")->items()[1].asBool(true));
    // An empty element is a present value and gives an empty string; the fallback is for a key
    // that is absent.
    EXPECT_EQ(root->stringFor("empty", "fallback"), "");
    EXPECT_EQ(root->stringFor("absent", "fallback"), "fallback");
}

TEST(PlistTest, MalformedTextGivesNothingWithAReason) {
    // In order: no text, a key with no value, a value with no key, an integer closed by the wrong
    // tag, an unknown element and an unknown entity.
    for (const char* xml : {"", "<plist><dict><key>a</key></dict></plist>", "<plist><dict><string>x</string></dict></plist>",
                            "<plist><array><integer>1</array></plist>", "<plist><blob/></plist>",
                            "<plist><string>a &bogus; b</string></plist>"}) {
        std::string error;
        EXPECT_FALSE(Plist::parse(xml, &error)) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
    // A hundred arrays are opened and none closed. The error string is left out here, as it is
    // optional.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<array>";
    EXPECT_FALSE(Plist::parse("<plist>" + deep + "</plist>"));
}

TEST(PlistTest, PointsAndRectanglesFromBraces) {
    auto r = Plist::parseRect("{{10,20},{30, 40}}");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->origin.x, 10);
    EXPECT_EQ(r->size.height, 40);
    auto p = Plist::parsePoint("{-1.5,2}");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, -1.5f);
    EXPECT_FALSE(Plist::parsePoint("{1,2,3}"));
    EXPECT_FALSE(Plist::parseRect("{{a,b},{c,d}}"));
}
