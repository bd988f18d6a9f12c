/*
 * Builds a render texture, a clip and a label while no renderer is set, and checks that sizes
 * still come out right although nothing is drawn. The first block draws into the texture, then
 * uses that texture again for the clip's mask sprite and its child. The second block captures the
 * log around a refused creation. The autorelease pool is cleared last, after both blocks have
 * dropped their references.
 */
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

using namespace eng;

// Screens are built in tests that set no renderer: render textures, clips
// and labels must still work (drawing nothing) rather than fail.
TEST(NullRendererTest, RenderTexturesAndClipsWorkWithoutARealRenderer) {
    // Whatever an earlier test left in the shared director goes first; the two checks below then
    // show that the fallback is in effect before anything is built.
    Director::shared().reset();
    ASSERT_EQ(TextureCache::shared().getRenderer(), nullptr);
    EXPECT_EQ(RenderTexture::currentRenderer(), &NullRenderer::shared());
    {
        RefPtr<RenderTexture> rt = RenderTexture::create(100, 40);
        ASSERT_TRUE(rt);
        EXPECT_EQ(rt->getTexture()->getPixelsWide(), 100);
        RefPtr<Sprite> s = Sprite::createWithTexture(rt->getTexture());
        rt->beginWithClear(0, 0, 0, 0.5f);
        rt->render(s.get());
        rt->end();
        rt->fillShape(Color4B(255, 255, 255, 60));
        EXPECT_EQ(s->getContentSize(), Size(100, 40));

        RefPtr<ClippingNode> clip = ClippingNode::create(Sprite::createWithTexture(rt->getTexture()));
        clip->setAlphaThreshold(0.05f);
        clip->addChild(Sprite::createWithTexture(rt->getTexture()));
        NullRenderer& r = NullRenderer::shared();
        // No scene runs here, so the clip is visited by hand between beginFrame and endFrame.
        r.beginFrame();
        clip->visit(r, AffineTransform::IDENTITY);
        r.endFrame();

        RefPtr<LabelTTF> label = LabelTTF::create("text", "DroidSans", 24, Size(80, 30), TextHAlignment::Left);
        EXPECT_EQ(label->getContentSize(), Size(80, 30));  // no fonts here: the box still counts
    }
    {
        // A zero width gives null and exactly one log line. The capture has a block of its own, so
        // it counts only what this call logs.
        LogCapture log;
        EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    AutoreleasePool::shared().clear();
}
