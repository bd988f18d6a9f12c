#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

/// The enciphered texture container read for ".pvr.ccz" files (the layout is
/// in docs/formats.md): AES-128-GCM over the bytes of a PNG or JPEG file, keyed
/// by the four 32-bit parts the application hands over at start-up.
class TextureCipher final {
public:
    using Key = std::array<uint32_t, 4>;

    static void setKey(const Key& parts);
    /// Sets part `index` (0..3); other indices are logged and ignored.
    static void setKeyPart(int index, uint32_t value);
    static bool hasKey();

    /// The image file inside `container`, or nothing and one log line naming
    /// `name` when there is no key, the key is wrong or the file is damaged.
    static std::optional<std::string> decipher(const std::string& container, const std::string& name);
    /// A container holding `plain`, for tools and tests. `nonce` must never be
    /// reused with the same key.
    static std::string encipher(const std::string& plain, const Key& key, const std::array<uint8_t, 12>& nonce);

    static constexpr const char* kMagic = "PLKT";
};

} // namespace eng
