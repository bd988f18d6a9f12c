#include "engine/sdl/SdlImageDecoder.h"

#include "engine/core/Log.h"
#include "engine/render/ImageHeader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

namespace eng::sdl {

bool SdlImageDecoder::decode(const std::string& bytes, const std::string& name, Image& out) {
    // The header decides, not the library's guess from the content: only PNG and
    // JPEG are decoded, and only at a size a picture of the game can have.
    const auto header = ImageHeader::read(bytes);
    if (!header) {
        Log::printf("ImageDecoder decode refused %s: not a PNG or JPEG file", name.c_str());
        return false;
    }
    if (!header->fits() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        Log::printf("ImageDecoder decode refused %s: size %ux%u", name.c_str(), header->width, header->height);
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = nullptr;
    if (rw) {
        loaded = header->format == ImageHeader::Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        SDL_RWclose(rw);
    }
    if (!loaded) {
        Log::printf("ImageDecoder decode failed for %s: %s", name.c_str(), IMG_GetError());
        return false;
    }
    if (static_cast<uint32_t>(loaded->w) != header->width || static_cast<uint32_t>(loaded->h) != header->height) {
        Log::printf("ImageDecoder decode failed for %s: decoded %dx%d, header %ux%u", name.c_str(), loaded->w,
                    loaded->h, header->width, header->height);
        SDL_FreeSurface(loaded);
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::printf("ImageDecoder decode failed for %s: %s", name.c_str(), SDL_GetError());
        return false;
    }
    Image img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(img.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out = std::move(img);
    return true;
}

bool SdlImageDecoder::savePng(const Image& image, const std::string& path) {
    if (image.empty()) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::printf("ImageDecoder savePng %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::printf("ImageDecoder savePng %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

} // namespace eng::sdl
