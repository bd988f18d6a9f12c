// Atlas descriptions: read, every frame checked and shown by a sprite.
#include "FuzzSupport.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlImageDecoder.h"

#include <memory>

namespace {

// Renderer and decoder are members of the one static Setup, so the pointers handed to the texture
// cache stay valid from one run to the next.
struct Setup {
    Setup() {
        fuzzsupport::quietLog();
        auto& root = fuzzsupport::AssetRoot::shared();
        eng::TextureCache::shared().setRenderer(&renderer);
        eng::TextureCache::shared().setDecoder(&decoder);
        eng::Image page;
        page.width = page.height = 64;
        // 64 * 64 pixels of 4 bytes give 16384 bytes, which fits the width and height set above.
        page.rgba.assign(64 * 64 * 4, 200);
        // An atlas that names page.png then meets a real 64 by 64 picture, so its frames can be
        // checked against a page.
        decoder.savePng(page, root.path() + "/res-default/page.png");
    }
    eng::NullRenderer renderer;
    eng::sdl::SdlImageDecoder decoder;
};

} // namespace

// Runs before the first input, so the folder is there when Setup saves the page into it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::create_directories(fuzzsupport::AssetRoot::shared().path() + "/res-default");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    fuzzsupport::AssetRoot::shared().write("res-default/atlas.plist", fuzzsupport::bytesOf(data, size));
    auto& frames = eng::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("res-default/atlas.plist");
    for (const auto& name : {"f.png", "red.png", "block.png"}) {
        if (eng::SpriteFrame* frame = frames.spriteFrameByName(name)) {
            eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frame);
            if (sprite) (void)sprite->getBoundingBox();
        }
    }
    // Both caches live as long as the process; emptied here, so the next input is not answered
    // with this one's frames.
    frames.removeAll();
    eng::TextureCache::shared().removeAllTextures();
    return 0;
}
