#include "ui/UiServices.h"

#include "device/ResolutionUtils.h"
#include "engine/render/AudioEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <utility>

namespace {
UiServices::PageHook& pageHook() {
    static UiServices::PageHook hook;
    return hook;
}
} // namespace

void UiServices::playEffect(const std::string& key) {
    if (key.empty()) return;
    // Until the sound manager's table is in: the key's conventional file.
    eng::AudioEngine::shared().playEffect("sound/" + key + ".wav");
}

std::string UiServices::numFormat(int64_t number) {
    const bool negative = number < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void UiServices::releaseImage(const std::string& path) {
    eng::TextureCache& textures = eng::TextureCache::shared();
    eng::Texture* texture = textures.textureForKey(ResolutionUtils::getResolvePath(path));
    if (!texture) return;
    eng::SpriteFrameCache::shared().removeSpriteFramesFromTexture(texture);
    textures.removeTexture(texture);
}

BaseLayer* UiServices::currentPage() {
    const PageHook& hook = pageHook();
    return hook ? hook() : nullptr;
}

UiServices::PageHook UiServices::setCurrentPageHook(PageHook hook) {
    PageHook previous = std::move(pageHook());
    pageHook() = std::move(hook);
    return previous;
}
