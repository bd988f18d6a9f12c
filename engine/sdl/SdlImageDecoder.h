#pragma once

#include "engine/render/Image.h"

namespace eng::sdl {

/// PNG through libpng, JPEG through SDL2_image.
class SdlImageDecoder final : public ImageDecoder {
public:
    bool decode(const std::string& bytes, const std::string& name, Image& out) override;
    bool decodeInBackground(const std::string& bytes, Image& out) const override;
    bool savePng(const Image& image, const std::string& path) override;
};

} // namespace eng::sdl
