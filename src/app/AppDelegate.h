#pragma once

#include "engine/core/Application.h"

#include <functional>

namespace eng {
class Scene;
}

/// The application object the host drives: start-up in its fixed order, and
/// the background and foreground notices.
class AppDelegate final : public eng::Application {
public:
    using FirstScene = std::function<eng::Scene*()>;

    AppDelegate() = default;

    /// The host has set up the director (frame size in pixels, renderer), the
    /// asset roots and the writable directory before calling this.
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

    /// Who builds the first screen; by default the game's own entry screen.
    static void setFirstScene(FirstScene firstScene);
};
