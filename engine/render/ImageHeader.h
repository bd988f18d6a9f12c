#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

/// What an image file says about itself before any pixel is decoded: its format
/// (only PNG and JPEG are pictures of this game) and its size. A decoder reads
/// the header first, so a small file that asks for gigabytes is refused unread.
struct ImageHeader {
    enum class Format { Png, Jpeg };

    /// No picture of the game is larger than this on a side, or in all.
    static constexpr uint32_t kMaxSide = 8192;
    static constexpr uint64_t kMaxPixels = 8192ull * 4096;

    Format format = Format::Png;
    uint32_t width = 0;
    uint32_t height = 0;

    /// The header of PNG or JPEG bytes, or nothing for any other content or a
    /// header cut short. The size is as written: check `fits` before decoding.
    static std::optional<ImageHeader> read(const std::string& bytes);
    /// 1 .. kMaxSide on each side and at most kMaxPixels.
    bool fits() const;
};

} // namespace eng
