/*
 * Reads and writes encrypted texture containers laid out as header, nonce, encrypted body and tag.
 * The key used for reading is process-wide state: it is set whole or part by part, and decipher
 * refuses to work until all four parts are present. decipher checks size, magic and version, then
 * lets AES-GCM authenticate header and body together before any plaintext is returned. encipher
 * builds the same layout in the same order, but works from the key passed to it and leaves the
 * shared key alone.
 */
#include "engine/render/TextureCipher.h"

#include "engine/core/Log.h"

#include <openssl/evp.h>

#include <climits>
#include <cstring>
#include <memory>

namespace eng {

namespace {

// encipher writes the reserved bytes as zero. decipher does not inspect them, yet a change to them
// still fails the tag check because the whole header is authenticated.
constexpr size_t kHeader = 8;  // magic, version, three reserved bytes
constexpr size_t kNonce = 12;
constexpr size_t kTag = 16;
constexpr uint8_t kVersion = 1;

TextureCipher::Key g_key{};
// One bit per key part that has been set: parts 0 and 2 alone give 0x5, and the key is complete at
// 0xF. Setting a part twice replaces its value and leaves the mask as it was.
unsigned g_partsSet = 0;

std::array<unsigned char, 16> keyBytes(const TextureCipher::Key& key) {
    std::array<unsigned char, 16> out{};
    for (size_t i = 0; i < 4; ++i) {
        // Most significant byte first, whatever the machine's byte order: a part of 0x01020304
        // becomes 01 02 03 04. Both directions go through this function, so changing the order
        // would make existing containers unreadable.
        out[i * 4 + 0] = static_cast<unsigned char>(key[i] >> 24);
        out[i * 4 + 1] = static_cast<unsigned char>(key[i] >> 16);
        out[i * 4 + 2] = static_cast<unsigned char>(key[i] >> 8);
        out[i * 4 + 3] = static_cast<unsigned char>(key[i]);
    }
    return out;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

} // namespace

void TextureCipher::setKey(const Key& parts) {
    g_key = parts;
    g_partsSet = 0xF;
}

void TextureCipher::setKeyPart(int index, uint32_t value) {
    if (index < 0 || index > 3) {
        Log::printf("TextureCipher setKeyPart: bad index %d", index);
        return;
    }
    g_key[static_cast<size_t>(index)] = value;
    g_partsSet |= 1u << index;
}

bool TextureCipher::hasKey() { return g_partsSet == 0xF; }

std::optional<std::string> TextureCipher::decipher(const std::string& container, const std::string& name) {
    if (!hasKey()) {
        Log::printf("TextureCipher decipher %s: no texture key set", name.c_str());
        return std::nullopt;
    }
    // The size test has to come first, since the magic and version reads rely on it. The smallest
    // container accepted is 8 + 12 + 16 = 36 bytes, with an empty body.
    if (container.size() < kHeader + kNonce + kTag || std::memcmp(container.data(), kMagic, 4) != 0 ||
        static_cast<uint8_t>(container[4]) != kVersion) {
        Log::printf("TextureCipher decipher %s: not an enciphered texture", name.c_str());
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(container.data());
    const unsigned char* nonce = bytes + kHeader;
    const unsigned char* body = nonce + kNonce;
    // Cannot wrap below zero after the size test above. A container of 100 bytes has a body of 64,
    // starting at offset 20, and its tag at offset 84.
    const size_t bodyLen = container.size() - kHeader - kNonce - kTag;
    // The cipher takes an int length: a body beyond it is no texture of ours.
    if (bodyLen > static_cast<size_t>(INT_MAX)) {
        Log::printf("TextureCipher decipher %s: body too large", name.c_str());
        return std::nullopt;
    }
    const unsigned char* tag = body + bodyLen;
    const auto key = keyBytes(g_key);

    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    std::string plain(bodyLen, '\0');
    int len = 0;
    int finalLen = 0;
    // The order matters: cipher first, then nonce length, then key and nonce, then the header with
    // a null output so that it is authenticated but not decrypted. The tag must be in place before
    // the final call, which does the comparison. The second update overwrites len, so it ends up
    // counting body bytes without the header.
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes, kHeader) == 1 &&
              EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, body,
                                static_cast<int>(bodyLen)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, const_cast<unsigned char*>(tag)) == 1 &&
              EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &finalLen) == 1;
    if (!ok) {
        Log::printf("TextureCipher decipher %s: wrong texture key or damaged file", name.c_str());
        // The plain buffer already holds decrypted bytes here, but they failed authentication and
        // are dropped with it.
        return std::nullopt;
    }
    plain.resize(static_cast<size_t>(len + finalLen));
    return plain;
}

std::string TextureCipher::encipher(const std::string& plain, const Key& keyParts, const std::array<uint8_t, 12>& nonce) {
    std::string out(kHeader, '\0');
    std::memcpy(out.data(), kMagic, 4);
    out[4] = static_cast<char>(kVersion);
    out.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
    const auto key = keyBytes(keyParts);
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    std::string body(plain.size(), '\0');
    unsigned char tag[kTag];
    int len = 0;
    int finalLen = 0;
    // Points into out, so it holds only until out grows again; the appends further down come after
    // its last use.
    const auto* header = reinterpret_cast<const unsigned char*>(out.data());
    const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
                    EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce.data()) == 1 &&
                    EVP_EncryptUpdate(ctx.get(), nullptr, &len, header, kHeader) == 1 &&
                    EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(body.data()), &len,
                                      reinterpret_cast<const unsigned char*>(plain.data()),
                                      static_cast<int>(plain.size())) == 1 &&
                    EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(body.data()) + len, &finalLen) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag) == 1;
    if (!ok) {
        Log::printf("TextureCipher encipher failed");
        // Failure is an empty string, which no successful call returns, since a container has at
        // least its header, nonce and tag.
        return {};
    }
    body.resize(static_cast<size_t>(len + finalLen));
    out += body;
    out.append(reinterpret_cast<const char*>(tag), kTag);
    return out;
}

} // namespace eng
