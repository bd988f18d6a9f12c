/*
 * Pins down the node's transform maths and the way opacity and colour pass from parent to child.
 * The nodes stay outside a running scene, since none of this needs a frame to run. Expected values
 * are worked out by hand from position, anchor, scale and rotation, and converted points go
 * through expectNear because floating-point transforms leave rounding error.
 */
#include "engine/core/Touch.h"
#include "support/EngineFixture.h"

namespace {

void expectNear(const eng::Vec2& actual, const eng::Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

} // namespace

using NodeGeometryTest = EngineFixture;

TEST_F(NodeGeometryTest, DefaultsAreThoseOfAPlainNode) {
    eng::Node* node = eng::Node::create();
    EXPECT_EQ(node->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(node->getScale(), 1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FALSE(node->isCascadeOpacityEnabled());
    EXPECT_FALSE(node->isCascadeColorEnabled());
    eng::Scene* scene = eng::Scene::create();
    EXPECT_EQ(scene->getContentSize(), director().getWinSize());
}

TEST_F(NodeGeometryTest, BoundingBoxIncludesAnchorScaleAndRotation) {
    eng::Node* node = eng::Node::create();
    node->setContentSize(eng::Size(80, 100));
    node->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    node->setPosition(200, 300);
    node->setScale(1.13f);
    // The anchor is the centre, so the box reaches 40 * 1.13 = 45.2 to the left, to x = 154.8, and
    // 50 * 1.13 = 56.5 up, to y = 356.5.
    const eng::Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 200 - 40 * 1.13f, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 300 + 50 * 1.13f, 1e-3);
    node->setScale(1);
    // A quarter turn swaps the sides, 80 by 100 becoming 100 by 80, while the centre stays on the
    // anchor at x = 200.
    node->setRotation(90);
    const eng::Rect turned = node->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 100, 1e-3);
    EXPECT_NEAR(turned.size.height, 80, 1e-3);
    EXPECT_NEAR(turned.getMidX(), 200, 1e-3);
}

TEST_F(NodeGeometryTest, RotationIsClockwise) {
    eng::Node* node = eng::Node::create();
    node->setRotation(90);
    // With y pointing up, a clockwise quarter turn carries the positive x axis onto the negative y
    // axis.
    expectNear(node->convertToWorldSpace(eng::Vec2(10, 0)), eng::Vec2(0, -10));
}

TEST_F(NodeGeometryTest, ConversionsBetweenNodeAndWorldRoundTrip) {
    eng::Node* area = eng::Node::create();
    area->setPosition(100, 50);
    area->setScale(2);
    eng::Node* block = eng::Node::create();
    block->setContentSize(eng::Size(80, 100));
    block->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    block->setPosition(40, 50);
    block->setScaleX(0.5f);
    area->addChild(block);

    // The block's centre: area origin + 2 × (40, 50).
    expectNear(block->convertToWorldSpace(eng::Vec2(40, 50)), eng::Vec2(180, 150));
    // The AR forms measure from the anchor, so zero here is the same point as (40, 50) in the
    // plain form.
    expectNear(block->convertToWorldSpaceAR(eng::Vec2::ZERO), eng::Vec2(180, 150));
    expectNear(block->convertToNodeSpace(eng::Vec2(180, 150)), eng::Vec2(40, 50));
    // The world offset from the centre is (10, 10). Undoing the area's scale of 2 gives (5, 5),
    // and undoing the block's own x scale of 0.5 gives (10, 5).
    expectNear(block->convertToNodeSpaceAR(eng::Vec2(190, 160)), eng::Vec2(10, 5));
    const eng::Touch touch(0, eng::Vec2(190, 160));
    expectNear(block->convertTouchToNodeSpaceAR(touch), eng::Vec2(10, 5));
    // Without AR the anchor's offset is added back: (10, 5) + (40, 50).
    expectNear(block->convertTouchToNodeSpace(touch), eng::Vec2(50, 55));
}

TEST_F(NodeGeometryTest, OpacityDoesNotCascadeUnlessAsked) {
    eng::Node* parent = eng::Node::create();
    eng::Node* child = eng::Node::create();
    parent->addChild(child);
    parent->setOpacity(60);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 60);
    EXPECT_EQ(child->getOpacity(), 255);
    child->setOpacity(128);
    // The two opacities multiply in whole numbers: 7680 / 255 is cut down to 30.
    EXPECT_EQ(child->getDisplayedOpacity(), 128 * 60 / 255);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setColor(eng::Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B::WHITE);
    parent->setCascadeColorEnabled(true);
    // A white child multiplied by the parent's colour shows exactly that colour.
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B(255, 0, 128));
}
