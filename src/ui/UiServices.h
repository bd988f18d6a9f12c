#pragma once

#include <cstdint>
#include <functional>
#include <string>

class BaseLayer;

/// What the widgets ask of the rest of the game: button sounds, number texts,
/// image releases and the page layer now shown. The page comes from a hook the
/// scene manager installs; without one, buttons put no click ban anywhere.
class UiServices final {
public:
    using PageHook = std::function<BaseLayer*()>;

    UiServices() = delete;

    /// Plays the effect of that sound key (nothing for an empty key).
    static void playEffect(const std::string& key);
    /// Digits with "," between groups of three: 1234567 -> "1,234,567"; "-" before negatives.
    static std::string numFormat(int64_t number);
    /// Frees the texture of the image "res-default/" + path and its frames.
    static void releaseImage(const std::string& path);

    /// The page layer the scene manager reports as current; null when none.
    static BaseLayer* currentPage();
    /// Installs the hook (an empty one clears it) and answers the one it replaces.
    static PageHook setCurrentPageHook(PageHook hook);
};
