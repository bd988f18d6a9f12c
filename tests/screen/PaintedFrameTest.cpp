// A busy Thunder battle frame, HUD and effects included, drawn by the
// off-screen renderer's own quad painting comes out pixel for pixel as SDL
// alone draws it.

#include "DrawnScreen.h"

#include "app/ScriptProbe.h"
#include "battle/BattleMode.h"
#include "battle/GameModes.h"
#include "battle/screen/BattleBarClockBase.h"
#include "battle/screen/BattleBoardBase.h"
#include "battle/screen/BattleLayer.h"
#include "engine/core/TouchDispatcher.h"

#include <cstdlib>

namespace {

class PaintedFrameTest : public screentest::DrawnScreen {};

size_t differingBytes(const eng::Image& a, const eng::Image& b)
{
    if (a.rgba.size() != b.rgba.size())
        return a.rgba.size() + b.rgba.size();
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        n += a.rgba[i] != b.rgba[i];
    return n;
}

} // namespace

TEST_F(PaintedFrameTest, BattleFramesMatchSdlPixelForPixel)
{
    srand48(3);
    BattleLayer* layer = BattleLayer::create();
    ASSERT_TRUE(layer);
    layer->switchGameMode(Main, Thunder);
    scene->addChild(layer);
    BattleBoardBase* board = layer->getBoard();
    ASSERT_TRUE(board);
    eng::TouchDispatcher& touches = eng::Director::shared().getTouchDispatcher();
    // Through the count-down, then pairs tapped so links, notices and coins fly.
    seconds(4.5f);
    for (int round = 0; round < 6; ++round) {
        eng::Vec2 a, b;
        if (ScriptProbe::hintPair(a, b)) {
            for (const eng::Vec2& p : {a, b}) {
                touches.queueTouch(eng::TouchDispatcher::Phase::Began, p);
                touches.queueTouch(eng::TouchDispatcher::Phase::Ended, p);
            }
        }
        frames(4 + 3 * round);
        renderer->setPaintQuads(false);
        const eng::Image sdlOnly = shot();
        renderer->setPaintQuads(true);
        const eng::Image painted = shot();
        ASSERT_EQ(sdlOnly.width, 1280);
        EXPECT_EQ(differingBytes(sdlOnly, painted), 0u) << "round " << round;
        if (round == 5)
            save(painted, "painted-battle.png");
    }
    // The blocks, the backdrop and the HUD went through the painter.
    EXPECT_GT(renderer->getPaintedQuads(), 6 * 30);
    EXPECT_TRUE(missingAssets().empty());
}
