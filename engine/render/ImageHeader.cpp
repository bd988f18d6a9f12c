#include "engine/render/ImageHeader.h"

#include <cstring>

namespace eng {

namespace {

uint32_t be32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t be16(const unsigned char* p) { return (uint32_t{p[0]} << 8) | p[1]; }

std::optional<ImageHeader> readPng(const unsigned char* b, size_t n) {
    // Signature, then the first chunk, which must be IHDR: length, type, width, height.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 24 || std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return std::nullopt;
    return ImageHeader{ImageHeader::Format::Png, be32(b + 16), be32(b + 20)};
}

std::optional<ImageHeader> readJpeg(const unsigned char* b, size_t n) {
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    // Walk the marker segments to the first frame header (SOF0..SOF15 but the
    // table markers C4, C8 and CC); image data before it is no picture of ours.
    size_t i = 2;
    while (i + 4 <= n) {
        if (b[i] != 0xFF) return std::nullopt;
        const unsigned char marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end or scan before any frame
        const uint32_t length = be16(b + i + 2);
        if (length < 2) return std::nullopt;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (length < 7 || i + 9 > n) return std::nullopt;
            return ImageHeader{ImageHeader::Format::Jpeg, be16(b + i + 7), be16(b + i + 5)};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageHeader> ImageHeader::read(const std::string& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (auto png = readPng(b, bytes.size())) return png;
    return readJpeg(b, bytes.size());
}

bool ImageHeader::fits() const {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
           uint64_t{width} * height <= kMaxPixels;
}

} // namespace eng
