// Picture files as the texture cache hands them to the decoder.
#include "FuzzSupport.h"

#include "engine/render/Image.h"
#include "engine/sdl/SdlImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::sdl::SdlImageDecoder decoder;
    static const bool ready = (fuzzsupport::quietLog(), true);
    (void)ready;
    eng::Image image;
    if (decoder.decode(std::string(fuzzsupport::bytesOf(data, size)), "f.png", image)) {
        if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) __builtin_trap();
    }
    return 0;
}
