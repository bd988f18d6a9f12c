/*
 * Loads image files into textures once and hands out the same texture afterwards. addImage
 * resolves the path to a full one, looks it up in m_textures, then takes a prefetched decode if
 * there is one or reads and decodes the file itself; makeTexture turns the pixels into a texture
 * and lists it. Returned pointers are borrowed from the cache. The renderer and decoder must be
 * set before files can be loaded, while cached textures are found without them.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCipher.h"
#include "engine/render/TexturePrefetch.h"

namespace eng {

namespace {
bool endsWith(const std::string& s, const char* tail) {
    // The length is compared first because s.size() - n would wrap around for a string shorter
    // than the tail.
    const size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}
} // namespace

TextureCache& TextureCache::shared() {
    static TextureCache instance;
    return instance;
}

TextureCache::TextureCache() : m_prefetch(std::make_unique<TexturePrefetch>()) {}

TextureCache::~TextureCache() = default;

void TextureCache::setDecoder(ImageDecoder* decoder) {
    // Queued decodes were given the old decoder, so they are cancelled before it is replaced.
    // Setting the same decoder again keeps them.
    if (decoder != m_decoder) m_prefetch->cancel();
    m_decoder = decoder;
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    if (!m_decoder) return;
    FileUtils& files = FileUtils::shared();
    for (const std::string& path : paths) {
        // These files have to pass through TextureCipher before decoding, a step that addImage
        // does and this path does not.
        if (path.empty() || endsWith(path, ".pvr.ccz")) continue;
        const std::string full = resolve(path);
        if (full.empty() || m_textures.count(full) || m_prefetch->isQueued(full)) continue;
        auto bytes = files.readAll(full);
        if (bytes) m_prefetch->add(full, std::move(*bytes), *m_decoder);
    }
}

bool TextureCache::isPrefetched(const std::string& path) const {
    const std::string full = resolve(path);
    return !full.empty() && m_prefetch->isQueued(full);
}

// The caller must have checked that `key` is free: emplace would keep an existing entry and leave
// the new texture unlisted. The texture's first reference becomes the cache's, so there is no
// retain.
Texture* TextureCache::makeTexture(const Image& image, const std::string& key) {
    Texture* texture = m_renderer->createTexture(image);
    if (!texture) return nullptr;
    texture->setName(key);
    m_textures.emplace(key, texture);
    return texture;
}

// Listed keys are tried first, because a texture made from pixels may have a key that is no file.
// The result is empty when neither the cache nor the file search knows it.
std::string TextureCache::resolve(const std::string& key) const {
    if (m_textures.count(key)) return key;
    return FileUtils::shared().fullPathFor(key);
}

Texture* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        Log::printf("TextureCache addImage: empty path");
        return nullptr;
    }
    const std::string full = resolve(path);
    if (full.empty()) {
        Log::printf("TextureCache addImage: file not found %s", path.c_str());
        return nullptr;
    }
    // Looked up before the renderer and decoder are checked, so a cached texture is returned even
    // without them.
    if (auto it = m_textures.find(full); it != m_textures.end()) return it->second;
    if (!m_renderer || !m_decoder) {
        Log::printf("TextureCache addImage %s: no renderer to make textures", path.c_str());
        return nullptr;
    }
    Image image;
    // A finished decode saves both the reading and the decoding.
    switch (m_prefetch->take(full, image)) {
    case TexturePrefetch::Take::Decoded: return makeTexture(image, full);
    case TexturePrefetch::Take::Failed:  // decoded again below, where the reason is logged
    case TexturePrefetch::Take::NotQueued: break;
    }
    auto bytes = FileUtils::shared().readAll(full);
    if (!bytes) {
        Log::printf("TextureCache addImage: cannot read %s", full.c_str());
        return nullptr;
    }
    // Deciphering comes before decoding, as the decoder is given the deciphered bytes.
    if (endsWith(full, ".pvr.ccz")) {
        bytes = TextureCipher::decipher(*bytes, full);
        if (!bytes) return nullptr;
    }
    if (!m_decoder->decode(*bytes, full, image)) return nullptr;
    return makeTexture(image, full);
}

// The pixels are already there, so no decoder is needed. The key is used as given, without a file
// search.
Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second;
    if (!m_renderer) {
        Log::printf("TextureCache addImage %s: no renderer to make textures", key.c_str());
        return nullptr;
    }
    return makeTexture(image, key);
}

// Tries the key as it stands, then the full path it resolves to, so a relative path finds a
// texture listed under its full one.
Texture* TextureCache::textureForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    auto it = m_textures.find(key);
    if (it == m_textures.end()) {
        const std::string full = FileUtils::shared().fullPathFor(key);
        if (full.empty()) return nullptr;
        it = m_textures.find(full);
    }
    return it == m_textures.end() ? nullptr : it->second;
}

// Searches the whole map by pointer, so its cost grows with the number of textures.
std::string TextureCache::keyForTexture(const Texture* texture) const {
    for (const auto& [key, t] : m_textures) {
        if (t == texture) return key;
    }
    return {};
}

void TextureCache::removeTexture(Texture* texture) {
    if (!texture) return;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            // Unlisted before the release, which may destroy the texture. One that is not in the
            // map is not released, since the cache holds no reference to it.
            m_textures.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) { removeTexture(textureForKey(key)); }

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference. Sprite frames retain their texture, so frames
        // must be removed from SpriteFrameCache first if their atlas texture is to go.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    m_prefetch->cancel();
    // The textures are released from a local map, so code run by a release finds the cache already
    // empty. Textures retained elsewhere live on.
    auto all = std::move(m_textures);
    m_textures.clear();
    for (auto& [key, t] : all) t->release();
}

} // namespace eng
