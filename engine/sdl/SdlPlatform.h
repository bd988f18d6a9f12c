#pragma once

#include "engine/sdl/SdlAudioEngine.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/sdl/SdlImageDecoder.h"

#include <memory>

namespace eng {
class Renderer;
}

namespace eng::sdl {

/// Wires the SDL backends into the engine's services for as long as it lives:
/// the texture cache makes textures with `renderer` and decodes with SDL_image,
/// labels rasterize with SDL_ttf, and audio plays through SDL_mixer (or is
/// only recorded when `realAudio` is false or no device opens).
/// On destruction the caches are emptied, since their textures belong to the renderer.
class SdlPlatform final {
public:
    SdlPlatform(Renderer& renderer, bool realAudio);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool hasRealAudio() const { return m_audio != nullptr; }
    SdlImageDecoder& decoder() { return m_decoder; }

private:
    SdlImageDecoder m_decoder;
    SdlFontRasterizer m_fonts;
    std::unique_ptr<SdlAudioEngine> m_audio;
};

} // namespace eng::sdl
