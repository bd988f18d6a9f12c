/*
 * Decodes PNG and JPEG files held in memory to RGBA pixels, and saves such pixels as PNG. The
 * file's header is read first and settles both the format and the size, which the decoded picture
 * must then match. PNG goes straight through libpng, with its errors brought back by a long jump,
 * while JPEG goes through SDL2_image and a surface conversion. The background entry takes PNG
 * alone and reports failure without a log line; decode takes both formats and logs the reason.
 */
#include "engine/sdl/SdlImageDecoder.h"

#include "engine/core/Log.h"
#include "engine/render/ImageHeader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <climits>
#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace eng::sdl {

namespace {

// Serves as both the read cursor and the error sink for libpng. The message sits in a fixed array,
// so storing it allocates nothing before the long jump.
struct PngSource {
    const unsigned char* data;
    size_t size;
    size_t pos;
    char error[160];
};

void readPngBytes(png_structp png, png_bytep out, size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // pos never passes size, so the subtraction cannot wrap, whereas pos + n might. With 100 bytes
    // and pos at 90, a request for 20 is refused. png_error does not return, so the copy is not
    // reached.
    if (n > src->size - src->pos) png_error(png, "file cut short");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

void onPngError(png_structp png, png_const_charp message) {
    auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(src->error, sizeof src->error, "%s", message);
    // libpng requires that an error handler does not return; this lands at the setjmp in
    // decodePngRows.
    png_longjmp(png, 1);
}

// Keeps libpng from printing warnings to stderr.
void onPngWarning(png_structp, png_const_charp) {}

// Decodes into `rows`, which point at `high` rows of width * 4 bytes. Only
// plain locals live across the setjmp, so the jump back out of libpng skips no
// destructor. The transforms give what SDL2_image gives for every kind of PNG
// the game ships: 8-bit RGBA, no gamma applied.
bool decodePngRows(PngSource& src, uint32_t wide, uint32_t high, png_bytep* rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Every libpng error raised below comes back here, including those raised by readPngBytes and
    // the two size checks, so this is where their cleanup happens.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, readPngBytes);
    png_read_info(png, info);
    // The caller sized the rows from the header, so a different size here would write outside
    // them.
    if (png_get_image_width(png, info) != wide || png_get_image_height(png, info) != high) {
        png_error(png, "size differs from the header");
    }
    // Palettes, low-depth grey and transparency entries are expanded, 16-bit channels cut to 8,
    // grey widened to RGB, and an opaque alpha added where there is none. Each pixel thus ends up
    // as four bytes.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow the transforms: it makes the row size reported next reflect them. A picture 100
    // wide has to report 400 bytes.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t{wide} * 4) png_error(png, "unexpected row layout");
    png_read_image(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// `error` gets libpng's reason when it answers false.
bool decodePng(const std::string& bytes, const ImageHeader& header, Image& out, std::string* error) {
    // Decoding goes into a local image, so out is left untouched on failure.
    Image img;
    img.width = static_cast<int>(header.width);
    img.height = static_cast<int>(header.height);
    img.rgba.resize(size_t{header.width} * header.height * 4);
    std::vector<png_bytep> rows(header.height);
    // The row pointers reach into img.rgba, which must not be resized until decoding is done.
    for (uint32_t y = 0; y < header.height; ++y) rows[y] = img.rgba.data() + size_t{y} * header.width * 4;
    PngSource src{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, {}};
    if (!decodePngRows(src, header.width, header.height, rows.data())) {
        // An empty message means that libpng's structures could not be created, since failures
        // after that point go through onPngError.
        if (error) *error = src.error[0] ? src.error : "out of memory";
        return false;
    }
    out = std::move(img);
    return true;
}

} // namespace

bool SdlImageDecoder::decodeInBackground(const std::string& bytes, Image& out) const {
    const auto header = ImageHeader::read(bytes);
    // A JPEG answers false here even when it is intact; decode is the entry that handles it.
    if (!header || !header->fits() || header->format != ImageHeader::Format::Png) return false;
    return decodePng(bytes, *header, out, nullptr);
}

bool SdlImageDecoder::decode(const std::string& bytes, const std::string& name, Image& out) {
    // The header decides, not the library's guess from the content: only PNG and
    // JPEG are decoded, and only at a size a picture of the game can have.
    const auto header = ImageHeader::read(bytes);
    if (!header) {
        Log::printf("ImageDecoder decode refused %s: not a PNG or JPEG file", name.c_str());
        return false;
    }
    // The byte limit protects the cast to int for SDL_RWFromConstMem below.
    if (!header->fits() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        Log::printf("ImageDecoder decode refused %s: size %ux%u", name.c_str(), header->width, header->height);
        return false;
    }
    if (header->format == ImageHeader::Format::Png) {
        std::string error;
        if (decodePng(bytes, *header, out, &error)) return true;
        Log::printf("ImageDecoder decode failed for %s: %s", name.c_str(), error.c_str());
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = nullptr;
    if (rw) {
        loaded = IMG_LoadJPG_RW(rw);
        // The JPEG loader does not close the stream, so it is closed here whether or not loading
        // worked.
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
    // Rows are copied one by one because the surface's pitch may include padding, while Image rows
    // are packed at width * 4.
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
    // The surface borrows the image's pixels without copying them, so freeing it leaves them
    // alone. Saving only reads them, which is why casting away const is acceptable.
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
