#include "device/ResourceCache.h"

#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

void removeTexture(eng::Texture* texture) {
    if (!texture) return;
    eng::SpriteFrameCache::shared().removeSpriteFramesFromTexture(texture);
    eng::TextureCache::shared().removeTexture(texture);
}

} // namespace

void ResourceCache::loadImages() {
    loadPlist("mainPage");
    loadPlist("buttons");
    loadPlist("battlePage-DyRes");
    const LangUtils& lang = LangUtils::shared();
    loadPlist(lang.getI18nPlist("buttonsSide"));
    loadPlist(lang.getI18nPlist("buttonStr"));
    loadPlist(lang.getI18nPlist("titleStr"));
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
