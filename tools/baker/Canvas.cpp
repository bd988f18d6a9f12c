/*
 * Wraps a cairo image surface with its context and turns the result into files. Painting goes
 * through the context; save() then pulls the pixels out with rgba(), has stb encode them in memory
 * and passes the bytes to writeFile(), which makes the folders first. Encoding and file failures
 * come back as false. A moved-from Canvas holds null handles, so it may be destroyed or assigned
 * to but not drawn on or saved.
 */
#include "Canvas.h"

#include <filesystem>
#include <fstream>
#include <utility>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_ZLIB_COMPRESS_LEVEL 8
#include <stb_image_write.h>

namespace baker {

Canvas::Canvas(int width, int height)
    : Canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

// Takes the size from the surface, which must be an image surface. cairo_create adds its own
// reference, so the destructor has to release both handles.
Canvas::Canvas(cairo_surface_t* surface)
    : m_surface(surface), m_cr(cairo_create(surface)),
      m_width(cairo_image_surface_get_width(surface)),
      m_height(cairo_image_surface_get_height(surface)) {
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    if (m_cr) {
        cairo_destroy(m_cr);
    }
    if (m_surface) {
        cairo_surface_destroy(m_surface);
    }
}

Canvas::Canvas(Canvas&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)), m_cr(std::exchange(other.m_cr, nullptr)),
      m_width(other.m_width), m_height(other.m_height) {}

// The old picture moves into other and lives until that object is destroyed.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        std::swap(m_surface, other.m_surface);
        std::swap(m_cr, other.m_cr);
        std::swap(m_width, other.m_width);
        std::swap(m_height, other.m_height);
    }
    return *this;
}

std::string Canvas::rgba() const {
    // Pending drawing must reach memory before the pixels are read.
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    std::string out(static_cast<size_t>(m_width) * m_height * 4, '\0');
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < m_width; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xff;
            unsigned g = (p >> 8) & 0xff;
            unsigned b = p & 0xff;
            // Undoes premultiplication, rounding to nearest: red 64 at alpha 128 gives (16320 +
            // 64) / 128 = 128. Alpha 0 is left out because it would divide by zero.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            size_t o = (static_cast<size_t>(y) * m_width + x) * 4;
            out[o] = static_cast<char>(r > 255 ? 255 : r);
            out[o + 1] = static_cast<char>(g > 255 ? 255 : g);
            out[o + 2] = static_cast<char>(b > 255 ? 255 : b);
            out[o + 3] = static_cast<char>(a);
        }
    }
    return out;
}

namespace {

// The encoder may deliver its output in several pieces, so this appends.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

} // namespace

bool Canvas::save(const std::string& path) const {
    std::string pixels = rgba();
    std::string encoded;
    // The match is case-sensitive: paths ending in .JPG or .jpeg get PNG data.
    bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    int ok = 0;
    if (jpeg) {
        std::string rgb;
        rgb.reserve(pixels.size() / 4 * 3);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            rgb.append(pixels, i, 3);
        }
        ok = stbi_write_jpg_to_func(appendBytes, &encoded, m_width, m_height, 3, rgb.data(), 92);
    } else {
        ok = stbi_write_png_to_func(appendBytes, &encoded, m_width, m_height, 4, pixels.data(), m_width * 4);
    }
    // A failed encode stops here, before any file is touched.
    return ok != 0 && writeFile(path, encoded);
}

bool makeParentDirs(const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
    }
    return !ec;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    if (!makeParentDirs(path)) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace baker
