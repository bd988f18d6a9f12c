/*
 * Maps source and destination factor pairs, the named presets among them, to the five drawing
 * modes.
 */
#include "engine/render/BlendFunc.h"

namespace eng {

const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{SRC_ALPHA, ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{ONE, ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{SRC_ALPHA, ONE};
const BlendFunc BlendFunc::DISABLE{ONE, ZERO};

BlendFunc::Mode BlendFunc::mode() const {
    if (src == ONE && dst == ZERO) return Mode::Copy;
    if (dst == ONE && (src == SRC_ALPHA || src == ONE)) return Mode::Additive;
    if ((src == DST_COLOR && dst == ZERO) || (src == ZERO && dst == SRC_COLOR)) return Mode::Modulate;
    if (src == DST_COLOR && dst == ONE_MINUS_SRC_ALPHA) return Mode::Multiply;
    // ALPHA_PREMULTIPLIED also ends here: its source is ONE, but its destination is neither ZERO
    // nor ONE.
    return Mode::Alpha;
}

} // namespace eng
