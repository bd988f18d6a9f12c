/*
 * Checks how a screen size is sorted into one of three aspect classes and which layout numbers
 * each class gives. detectDevice stores the size and picks the class, updateDevice sets a class by
 * number, and the getters read that static state. The fixture therefore resets it around each
 * test.
 */
#include "device/ResolutionUtils.h"

#include <gtest/gtest.h>

#include <limits>

class ResolutionUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { ResolutionUtils::reset(); }
    void TearDown() override { ResolutionUtils::reset(); }
};

TEST_F(ResolutionUtilsTest, ScreensFallIntoTheNearestAspectClass) {
    struct Case {
        float width, height;
        ResolutionUtils::DeviceTypes type;
        float bestWidth, bestHeight, bestScale, border, panelScale;
    };
    // Width over height decides: 800x480 is 1.67, nearer to 1.78 than to 1.5, so it counts as
    // 16:9. The best size belongs to the class, not to the screen, and the best scale is its
    // height over 720, so 768 gives about 1.067.
    const Case cases[] = {
        {800, 480, ResolutionUtils::Screen16x9, 1280, 720, 1.0f, 66, 1.125f},
        {1024, 768, ResolutionUtils::Screen4x3, 1024, 768, 768.0f / 720, 20, 1.0f},
        {960, 640, ResolutionUtils::Screen3x2, 960, 640, 640.0f / 720, 6, 1.0f},
        {2560, 1080, ResolutionUtils::Screen16x9, 1280, 720, 1.0f, 66, 1.125f},
        {1920, 1080, ResolutionUtils::Screen16x9, 1280, 720, 1.0f, 66, 1.125f},
        {2048, 1536, ResolutionUtils::Screen4x3, 1024, 768, 768.0f / 720, 20, 1.0f},
        {6000, 1000, ResolutionUtils::Screen3x2, 960, 640, 640.0f / 720, 6, 1.0f},  // 1.5+ from every class
        {1000, 1000, ResolutionUtils::Screen4x3, 1024, 768, 768.0f / 720, 20, 1.0f},  // square: nearest 1.33
    };
    for (const Case& c : cases) {
        ResolutionUtils::reset();
        ResolutionUtils::detectDevice(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(ResolutionUtils::getDeviceType(), c.type);
        EXPECT_EQ(ResolutionUtils::getDeviceWidth(), c.width);
        EXPECT_EQ(ResolutionUtils::getDeviceHeight(), c.height);
        EXPECT_EQ(ResolutionUtils::getBestWidth(), c.bestWidth);
        EXPECT_EQ(ResolutionUtils::getBestHeight(), c.bestHeight);
        EXPECT_FLOAT_EQ(ResolutionUtils::getBestScale(), c.bestScale);
        EXPECT_EQ(ResolutionUtils::getBestBorder(), c.border);
        EXPECT_FLOAT_EQ(ResolutionUtils::getPanelScale(), c.panelScale);
        // After detection the block scale is 1.13 whatever the class; before it, 1.
        EXPECT_FLOAT_EQ(ResolutionUtils::getBlockScale(), 1.13f);
        // Of the three classes 3:2 alone is mid resolution; the other two both count as high.
        EXPECT_EQ(ResolutionUtils::isHighRes(), c.type != ResolutionUtils::Screen3x2);
        EXPECT_EQ(ResolutionUtils::isMidRes(), c.type == ResolutionUtils::Screen3x2);
    }
}

TEST_F(ResolutionUtilsTest, BeforeDetectionClassZeroValuesWithBlockScaleOne) {
    // Class 0 is 3:2, so an undetected screen already answers with that class's 960x640 and border
    // 6.
    EXPECT_EQ(ResolutionUtils::getDeviceType(), ResolutionUtils::Screen3x2);
    EXPECT_TRUE(ResolutionUtils::isIphone4());
    EXPECT_EQ(ResolutionUtils::getBestWidth(), 960);
    EXPECT_EQ(ResolutionUtils::getBestHeight(), 640);
    EXPECT_EQ(ResolutionUtils::blockWidth(), 80);
    EXPECT_EQ(ResolutionUtils::blockHeight(), 100);
    EXPECT_EQ(ResolutionUtils::getBlockScale(), 1.0f);
    EXPECT_EQ(ResolutionUtils::getPanelScale(), 1.0f);
    EXPECT_EQ(ResolutionUtils::getBestBorder(), 6);
}

TEST_F(ResolutionUtilsTest, UnknownClassChangesNothingAndZeroHeightStaysClassZero) {
    // A valid class goes first, so that the two unknown numbers after it have something they could
    // wrongly change.
    ResolutionUtils::updateDevice(1);
    ResolutionUtils::updateDevice(3);
    ResolutionUtils::updateDevice(-1);
    EXPECT_TRUE(ResolutionUtils::isIphone5());
    EXPECT_EQ(ResolutionUtils::getBestWidth(), 1280);
    // Zero height gives no usable ratio: 0/0 is not a number and 800/0 is infinite. Both must end
    // in class 0, here even though class 1 was set just before.
    ResolutionUtils::detectDevice(0, 0);
    EXPECT_TRUE(ResolutionUtils::isIphone4());
    ResolutionUtils::detectDevice(800, 0);
    EXPECT_TRUE(ResolutionUtils::isIphone4());
}

TEST_F(ResolutionUtilsTest, ResolvePathPrefixesTheResourceFolder) {
    EXPECT_EQ(ResolutionUtils::getResolvePath("mainBg/mainBg.jpg"), "res-default/mainBg/mainBg.jpg");
    EXPECT_EQ(ResolutionUtils::getResolvePath(""), "res-default/");
}
