#pragma once

#include "engine/core/Application.h"

#include "app/PageOpener.h"

/// The application object the host drives: start-up in its fixed order, and
/// the background and foreground notices.
class AppDelegate final : public eng::Application {
public:
    AppDelegate() = default;

    /// The host has set up the director (frame size in pixels, renderer), the
    /// asset roots and the writable directory before calling this.
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

    /// The page to open instead of the loading screen (`--open`); a page id
    /// of -1 is the normal start.
    static void setStartRequest(const PageOpener::Request& request);
};
