/*
 * Passes widget requests on to the sound, font and resource helpers and holds the replaceable hook
 * that names the current page.
 */
#include "ui/UiServices.h"

#include "device/FontUtils.h"
#include "device/ResourceCache.h"
#include "device/SoundMgr.h"

#include <utility>

namespace {
// A local static is built on first use, so the hook exists however early it is asked for.
UiServices::PageHook& pageHook() {
    static UiServices::PageHook hook;
    return hook;
}
} // namespace

void UiServices::playEffect(const std::string& key) {
    if (!key.empty()) SoundMgr::shared().playEffect(key);
}

std::string UiServices::numFormat(int64_t number) {
    const bool negative = number < 0;
    // Negated as unsigned, because the magnitude of the smallest int64_t does not fit in int64_t.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    std::string out;
    FontUtils::numFormat(out, magnitude, ',');
    return negative ? "-" + out : out;
}

void UiServices::releaseImage(const std::string& path) {
    ResourceCache::releaseImage(path);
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
