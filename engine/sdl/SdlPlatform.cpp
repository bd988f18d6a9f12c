/*
 * Connects the SDL image, font and audio backends to the engine's shared services on construction
 * and withdraws them on destruction.
 */
#include "engine/sdl/SdlPlatform.h"

#include "engine/render/BMFontConfiguration.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng::sdl {

SdlPlatform::SdlPlatform(Renderer& renderer, bool realAudio) {
    TextureCache::shared().setRenderer(&renderer);
    TextureCache::shared().setDecoder(&m_decoder);
    FontRasterizer::install(&m_fonts);
    if (realAudio) {
        m_audio = SdlAudioEngine::open();
        if (m_audio) AudioEngine::install(m_audio.get());
    }
}

SdlPlatform::~SdlPlatform() {
    // The renderer must still be alive here, since dropping a cached SdlTexture calls
    // SDL_DestroyTexture.
    SpriteFrameCache::shared().removeAll();
    BMFontCache::shared().removeAll();
    TextureCache::shared().removeAllTextures();
    TextureCache::shared().setRenderer(nullptr);
    TextureCache::shared().setDecoder(nullptr);
    FontRasterizer::install(nullptr);
    if (m_audio) AudioEngine::install(nullptr);
}

} // namespace eng::sdl
