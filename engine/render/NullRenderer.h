#pragma once

#include "engine/render/Renderer.h"

namespace eng {

/// A renderer that draws nothing: textures and render targets exist with
/// their sizes but hold no pixels, and read back as transparent. Render
/// textures and labels fall back to it when no real renderer is set, so code
/// that builds screens runs in tests without a window or SDL.
class NullRenderer final : public Renderer {
public:
    NullRenderer() = default;
    static NullRenderer& shared();

    Size getPixelSize() const override { return getDesignSize(); }
    /// Backend calls since construction.
    int getDrawCount() const { return m_draws; }

protected:
    std::unique_ptr<TextureHandle> backendCreateTexture(const Image&) override { return std::make_unique<TextureHandle>(); }
    std::unique_ptr<TextureHandle> backendCreateTarget(int, int) override { return std::make_unique<TextureHandle>(); }
    bool backendUpdateTexture(TextureHandle*, const Image&) override { return true; }
    void backendSetTarget(TextureHandle*) override {}
    void backendSetClip(const PixelRect*) override {}
    void backendClear(const Color4B&) override {}
    void backendDraw(TextureHandle*, BlendFunc::Mode, const PixelVertex*, int, const int*, int) override { ++m_draws; }
    bool backendReadPixels(Image& out, int width, int height) override;
    void backendPresent() override {}

private:
    int m_draws = 0;
};

} // namespace eng
