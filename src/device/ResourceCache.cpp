#include "device/ResourceCache.h"

#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

void removeTexture(eng::Texture* texture) {
    if (!texture) return;
    eng::SpriteFrameCache::shared().removeSpriteFramesFromTexture(texture);
    eng::TextureCache::shared().removeTexture(texture);
}

// `language` gives the suffix of the language's own atlases.
std::vector<std::string> commonAtlases(int language) {
    const char* suffix = LangUtils::suffix(language);
    return {"mainPage",
            "buttons",
            "battlePage-DyRes",
            std::string("buttonsSide") + suffix,
            std::string("buttonStr") + suffix,
            std::string("titleStr") + suffix};
}

} // namespace

void ResourceCache::loadImages() {
    for (const std::string& atlas : commonAtlases(LangUtils::shared().getCurrentLangType())) loadPlist(atlas);
}

void ResourceCache::prefetchImages() {
    // Before the texts load, the language the load will make current is the
    // chosen one, if any.
    const LangUtils& lang = LangUtils::shared();
    const int language = lang.getChosenLangType() >= 0 ? lang.getChosenLangType() : lang.getCurrentLangType();
    std::vector<std::string> atlases = ScreenResources::info(ScreenResources::LoadingLayer).loadAtlases;
    for (std::string& atlas : commonAtlases(language)) atlases.push_back(std::move(atlas));
    std::vector<std::string> pictures;
    // The pictures the baker writes beside the descriptions; one named otherwise
    // is simply loaded the usual way.
    for (const std::string& atlas : atlases) pictures.push_back(ResolutionUtils::getResolvePath(atlas + ".png"));
    eng::TextureCache::shared().prefetch(pictures);
}

void ResourceCache::loadPlist(const std::string& name) {
    eng::SpriteFrameCache::shared().addSpriteFramesWithFile(ResolutionUtils::getResolvePath(name + ".plist"));
}

void ResourceCache::releasePlist(const std::string& name) {
    eng::SpriteFrameCache::shared().removeSpriteFramesFromFile(ResolutionUtils::getResolvePath(name + ".plist"));
    releaseTexture(name);
}

void ResourceCache::releaseTexture(const std::string& name) {
    eng::TextureCache& textures = eng::TextureCache::shared();
    eng::Texture* texture = textures.textureForKey(ResolutionUtils::getResolvePath(name + ".png"));
    if (!texture) texture = textures.textureForKey(ResolutionUtils::getResolvePath(name + ".pvr.ccz"));
    removeTexture(texture);
}

void ResourceCache::releaseImage(const std::string& path) {
    removeTexture(eng::TextureCache::shared().textureForKey(ResolutionUtils::getResolvePath(path)));
}

void ResourceCache::releaseUnusedTexture() { eng::TextureCache::shared().removeUnusedTextures(); }

void ResourceCache::loadFnt(const std::string& file) {
    // A throw-away label makes the engine cache the description and its pages.
    eng::LabelBMFont* label = eng::LabelBMFont::create("", file);
    (void)label;  // autoreleased: the pool frees it at the end of the frame
}
