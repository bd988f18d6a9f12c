#pragma once

#include "engine/render/Texture.h"

#include <map>
#include <string>

namespace eng {

struct Image;
class ImageDecoder;
class Renderer;

/// Textures by key. A file's key is its full path (the first asset root that
/// holds it); lookups take the full path or the path relative to the roots.
/// The cache holds one reference to each texture it lists.
class TextureCache final {
public:
    static TextureCache& shared();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Where textures are made and files decoded (not owned; set by the host or
    /// a test before anything loads). Without them nothing loads.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    void setDecoder(ImageDecoder* decoder) { m_decoder = decoder; }
    Renderer* getRenderer() const { return m_renderer; }
    ImageDecoder* getDecoder() const { return m_decoder; }

    /// The texture of an image file (PNG, JPEG, or ".pvr.ccz"), loaded on
    /// first use. Null and one log line when the file is missing or bad.
    /// The cache keeps the reference; retain it to keep it beyond a removal.
    Texture* addImage(const std::string& path);
    /// Puts pixels under `key` (replacing nothing: an existing key wins).
    Texture* addImage(const Image& image, const std::string& key);

    /// The cached texture or null; nothing is loaded.
    Texture* textureForKey(const std::string& key) const;
    /// The key `texture` is listed under, or an empty string.
    std::string keyForTexture(const Texture* texture) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& key);
    /// Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return m_textures.size(); }

private:
    TextureCache() = default;
    std::string resolve(const std::string& key) const;

    Renderer* m_renderer = nullptr;
    ImageDecoder* m_decoder = nullptr;
    std::map<std::string, Texture*> m_textures;
};

} // namespace eng
