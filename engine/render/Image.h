#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Decoded pixels: rows top to bottom, four bytes a pixel (R, G, B, A), alpha
/// not premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* pixel(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* pixel(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

/// Turns the bytes of an image file (PNG, JPEG) into pixels. The SDL backend
/// provides the real one; `name` is only used in the log line of a failure.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    /// Returns false and leaves `out` unchanged when the bytes are no image.
    virtual bool decode(const std::string& bytes, const std::string& name, Image& out) = 0;
    /// The same pixels as `decode`, but callable from any thread, for several
    /// files at once: it writes no log and touches nothing shared. False when it
    /// cannot (bad bytes, or a format it leaves to `decode`); `decode` on the
    /// main thread then says why.
    virtual bool decodeInBackground(const std::string& bytes, Image& out) const {
        (void)bytes;
        (void)out;
        return false;
    }
    /// Writes `image` as a PNG file; false on failure.
    virtual bool savePng(const Image& image, const std::string& path) = 0;
};

} // namespace eng
