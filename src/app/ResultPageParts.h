#pragma once

#include <cstdint>

namespace eng {
class Node;
}
class BaseButton;
class BaseFireWorks;
class BaseLight;

/// What the free-play and stage result pages build alike: the dimmed battle
/// background, the turning light, the bottom buttons and the fireworks. Each
/// part is added to the page given, which owns it as a child from then on.
class ResultPageParts final {
public:
    static constexpr int kBgZ = -2;
    static constexpr int kDarkZ = -1;
    static constexpr int kLightZ = 0;
    static constexpr int kFireZ = 5;
    static constexpr int kBtnZ = 30;

    ResultPageParts() = delete;

    /// The battle background at the best scale, centred, under a black layer
    /// of the window's size and `darkAlpha`.
    static void addBackdrop(eng::Node* page, uint8_t darkAlpha);
    /// The six-ray light, anchored at its centre; the page places it.
    static BaseLight* addLight(eng::Node* page);
    /// A hidden bottom button with its caption, anchored at its centre; null
    /// (nothing added) when its picture is missing.
    static BaseButton* addButton(eng::Node* page, const char* image, const char* caption);
    /// The back button in the bottom-left corner at the bottom buttons' scale.
    static void placeBackButton(BaseButton* back);
    static BaseFireWorks* addFireworks(eng::Node* page);
    /// Fireworks over the whole page, started unless they already fire.
    static void startFireworks(BaseFireWorks* fireworks);
    /// One turn of the light every 10 s for ever, from where it stands.
    static void turnLight(BaseLight* light);
};
