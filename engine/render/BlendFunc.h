#pragma once

#include <cstdint>

namespace eng {

/// Source and destination factors, numbered as the GL enums that particle
/// descriptions carry. Textures are stored with straight (not premultiplied)
/// alpha, so the usual premultiplied pair (ONE, ONE_MINUS_SRC_ALPHA) draws as
/// ordinary alpha blending.
///
/// Backends draw these pairs: (ONE, ZERO) copies, (SRC_ALPHA or ONE, ONE)
/// adds, (DST_COLOR, ZERO) or (ZERO, SRC_COLOR) modulates, (DST_COLOR,
/// ONE_MINUS_SRC_ALPHA) multiplies; any other pair blends by source alpha.
/// (Destination-alpha pairs are not among them: to cut a fill to a picture's
/// shape, draw the picture into a RenderTexture and call its fillShape.)
struct BlendFunc {
    enum Factor : uint32_t {
        ZERO = 0,
        ONE = 1,
        SRC_COLOR = 0x0300,
        ONE_MINUS_SRC_COLOR = 0x0301,
        SRC_ALPHA = 0x0302,
        ONE_MINUS_SRC_ALPHA = 0x0303,
        DST_ALPHA = 0x0304,
        ONE_MINUS_DST_ALPHA = 0x0305,
        DST_COLOR = 0x0306,
        ONE_MINUS_DST_COLOR = 0x0307,
    };

    uint32_t src = SRC_ALPHA;
    uint32_t dst = ONE_MINUS_SRC_ALPHA;

    /// The drawing modes every backend has.
    enum class Mode { Alpha, Additive, Copy, Modulate, Multiply };
    Mode mode() const;

    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;

    friend bool operator==(const BlendFunc& a, const BlendFunc& b) { return a.src == b.src && a.dst == b.dst; }
};

} // namespace eng
