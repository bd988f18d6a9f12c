/*
 * Holds the one process-wide rasterizer pointer, null until installed, so callers test it.
 */
#include "engine/render/FontRasterizer.h"

namespace eng {

namespace {
FontRasterizer* g_rasterizer = nullptr;
}

FontRasterizer* FontRasterizer::installed() { return g_rasterizer; }
void FontRasterizer::install(FontRasterizer* rasterizer) { g_rasterizer = rasterizer; }

} // namespace eng
