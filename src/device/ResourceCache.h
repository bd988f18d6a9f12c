#pragma once

#include <string>

/// The resource side of the player state: atlases into the engine's sprite-frame
/// cache, bitmap fonts preloaded, and atlases, images and idle textures freed
/// when screens go away. It keeps no list of its own: the engine's caches hold
/// everything. Names are language-neutral and without the resource folder:
/// atlas "gatePage" is "res-default/gatePage.plist" with its texture beside it,
/// image "mainBg/mainBg.jpg" is "res-default/mainBg/mainBg.jpg".
///
/// Releases are not counted: a release frees an atlas at once, whoever else
/// loaded it. Sprites already built keep their texture; frames asked for after
/// the release are missing until the atlas is loaded again.
class ResourceCache final {
public:
    ResourceCache() = delete;

    /// The common atlases, loaded once at start-up and never freed: "mainPage",
    /// "buttons", "battlePage-DyRes" and the language's "buttonsSide",
    /// "buttonStr" and "titleStr".
    static void loadImages();
    /// Starts decoding, on worker threads, the pictures of the loading screen's
    /// atlas and of the common atlases, in the order they are loaded, so that
    /// their loads only make the textures (see TextureCache::prefetch).
    static void prefetchImages();

    /// Adds the atlas's frames (an atlas already loaded is skipped; a missing
    /// one is logged by the engine and adds nothing).
    static void loadPlist(const std::string& name);
    /// Removes the frames the atlas lists, then its texture.
    static void releasePlist(const std::string& name);
    /// Removes the texture "name.png" (or, failing that, "name.pvr.ccz") and
    /// every frame that shows it. Nothing happens when neither is cached.
    static void releaseTexture(const std::string& name);
    /// Removes the image's texture and every frame that shows it.
    static void releaseImage(const std::string& path);
    /// Drops every texture that nothing but the texture cache holds.
    static void releaseUnusedTexture();
    /// Caches a bitmap font and its pages; the path is used as it stands.
    static void loadFnt(const std::string& file);
};
