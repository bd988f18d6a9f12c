// The enciphered texture container. The first byte chooses: 0 enciphers the rest
// as a picture and reads it back (so the decoder behind the cipher is reached),
// any other value reads the rest as a container as it stands.
#include "FuzzSupport.h"

#include "engine/render/Image.h"
#include "engine/render/TextureCipher.h"
#include "engine/sdl/SdlImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::sdl::SdlImageDecoder decoder;
    static const eng::TextureCipher::Key key{0x12345678u, 0x9abcdef0u, 0x0fedcba9u, 0x87654321u};
    static const bool ready = [] {
        fuzzsupport::quietLog();
        eng::TextureCipher::setKey(key);
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    std::string bytes(fuzzsupport::bytesOf(data + 1, size - 1));
    if (data[0] == 0) bytes = eng::TextureCipher::encipher(bytes, key, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const auto plain = eng::TextureCipher::decipher(bytes, "t.pvr.ccz");
    if (!plain) return 0;
    eng::Image image;
    decoder.decode(*plain, "t.pvr.ccz", image);
    return 0;
}
