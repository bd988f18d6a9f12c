#pragma once

#include "ui/ClickHandler.h"

#include <functional>
#include <string>

namespace eng {
class Node;
}
class BaseButton;
class BaseNode;
class BaseSprite;

/// Pieces every full-screen view of the meta-game shares.
class MetaView final {
public:
    /// Views over a page take touches before the page's own widgets (1002 and
    /// up on the stage map) and after dialogs (100 and up); their buttons one before.
    static constexpr int kViewPriority = 900;

    MetaView() = delete;

    /// Makes `view` a window-sized node that swallows every touch at `priority`.
    static void coverWindow(BaseNode* view, int priority = kViewPriority);
    /// "mainBg/mainBg.jpg" scaled by the best scale, centred in `view`, at z-order -10.
    static BaseSprite* addBackground(eng::Node* view, const std::string& image = "mainBg/mainBg.jpg");
    /// The red round back button with its caption, back sound, in the lower-left
    /// corner `inset` points in, scaled 0.7 on the small 3:2 class and 0.85 otherwise.
    static BaseButton* addBackButton(eng::Node* view, eng::Node* target, ClickHandler handler, float inset = 4,
                                     int priority = kViewPriority - 1);
    /// A black layer over the window fades in for 0.4 s; then `done` runs (may
    /// be empty) and `view` is removed.
    static void closeWithCover(eng::Node* view, std::function<void()> done = {});
    /// The picture of an award (coins, lives, gems, or the prop's own); "blank.png" for anything else.
    static std::string awardImage(int awardType, int propType);
    /// The picture of a prop type; "blank.png" for a type that is no prop.
    static std::string propImage(int propType);
    /// "mm:ss", each part at least two digits.
    static std::string minutesSeconds(int seconds);
};
