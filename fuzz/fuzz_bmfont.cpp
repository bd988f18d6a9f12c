// Bitmap font descriptions (AngelCode text form).
#include "FuzzSupport.h"

#include "engine/render/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzzsupport::quietLog(), true);
    (void)ready;
    auto font = eng::BMFontConfiguration::parse(std::string(fuzzsupport::bytesOf(data, size)), "fonts/f.fnt");
    if (font) {
        // The volatile store keeps the compiler from dropping the read of the parsed font.
        volatile size_t pages = font->pages.size();
        (void)pages;
    }
    return 0;
}
