#pragma once

#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Image;
class ImageDecoder;
class Renderer;
class TexturePrefetch;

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
    /// Waits for the background decodes of the old decoder and drops them first.
    void setDecoder(ImageDecoder* decoder);
    Renderer* getRenderer() const { return m_renderer; }
    ImageDecoder* getDecoder() const { return m_decoder; }

    /// The texture of an image file (PNG, JPEG, or ".pvr.ccz"), loaded on
    /// first use. Null and one log line when the file is missing or bad.
    /// The cache keeps the reference; retain it to keep it beyond a removal.
    Texture* addImage(const std::string& path);
    /// Puts pixels under `key` (replacing nothing: an existing key wins).
    Texture* addImage(const Image& image, const std::string& key);

    /// Starts decoding the files on worker threads (read now, decoded there),
    /// so that their `addImage` later only makes the texture; the picture is
    /// the one the file held now. Files that are cached, missing or of a kind
    /// the decoder leaves to the main thread are skipped without a word; a file
    /// that fails there is loaded and logged by `addImage` as usual.
    void prefetch(const std::vector<std::string>& paths);
    /// Whether a prefetched decode of the file waits to be taken by `addImage`.
    bool isPrefetched(const std::string& path) const;
    /// The cached texture or null; nothing is loaded.
    Texture* textureForKey(const std::string& key) const;
    /// The key `texture` is listed under, or an empty string.
    std::string keyForTexture(const Texture* texture) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& key);
    /// Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    /// Also drops every prefetched decode.
    void removeAllTextures();
    size_t size() const { return m_textures.size(); }

private:
    TextureCache();
    ~TextureCache();
    std::string resolve(const std::string& key) const;
    Texture* makeTexture(const Image& image, const std::string& key);

    Renderer* m_renderer = nullptr;
    ImageDecoder* m_decoder = nullptr;
    std::map<std::string, Texture*> m_textures;
    std::unique_ptr<TexturePrefetch> m_prefetch;
};

} // namespace eng
