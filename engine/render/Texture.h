#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace eng {

/// What a drawing backend keeps for one texture (an SDL texture, or nothing
/// for the recording renderer).
class TextureHandle {
public:
    virtual ~TextureHandle() = default;
};

/// A picture in the drawing backend. Reference counted: the texture cache holds
/// one reference, every sprite or frame that shows it another, so a texture
/// removed from the cache keeps drawing for those that still use it.
class Texture final : public Ref {
public:
    /// Takes `handle`; the new texture starts with one reference, the caller's.
    Texture(std::unique_ptr<TextureHandle> handle, int pixelsWide, int pixelsHigh, bool renderTarget);
    ~Texture() override;

    int getPixelsWide() const { return m_wide; }
    int getPixelsHigh() const { return m_high; }
    Size getContentSize() const { return Size{static_cast<float>(m_wide), static_cast<float>(m_high)}; }
    bool isRenderTarget() const { return m_target; }
    TextureHandle* handle() const { return m_handle.get(); }

    /// The cache key (full path) or a description, for log lines.
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    /// Monotonic number of live textures, for leak checks in tests.
    static int liveCount();

private:
    std::unique_ptr<TextureHandle> m_handle;
    int m_wide;
    int m_high;
    bool m_target;
    std::string m_name;
};

} // namespace eng
