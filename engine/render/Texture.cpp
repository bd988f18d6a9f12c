/*
 * Keeps a count of live textures, raised by the constructor and lowered by the destructor, for
 * liveCount to report.
 */
#include "engine/render/Texture.h"

namespace eng {

namespace {
int g_live = 0;
}

Texture::Texture(std::unique_ptr<TextureHandle> handle, int pixelsWide, int pixelsHigh, bool renderTarget)
    : m_handle(std::move(handle)), m_wide(pixelsWide), m_high(pixelsHigh), m_target(renderTarget) {
    ++g_live;
}

Texture::~Texture() { --g_live; }

int Texture::liveCount() { return g_live; }

} // namespace eng
