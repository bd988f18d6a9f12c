#pragma once

#include "engine/render/FontRasterizer.h"

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

/// System-font text through SDL2_ttf. The names "DroidSans" and
/// "DroidSans-Bold" (and any other name that is no font file) map to the CJK
/// font WenQuanYi Micro Hei; "-Bold" names are drawn bold.
class SdlFontRasterizer final : public FontRasterizer {
public:
    SdlFontRasterizer();
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    bool render(const std::string& utf8, const TextStyle& style, Image& out) override;

    /// The font file used for the stand-in names, or empty when none was found.
    const std::string& defaultFontPath() const { return m_defaultPath; }

private:
    TTF_Font* font(const std::string& name, int pixelSize);

    std::string m_defaultPath;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> m_fonts;
    bool m_ready = false;
};

} // namespace eng::sdl
