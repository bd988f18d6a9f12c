#pragma once

namespace eng {

/// The game's application object; the host calls it. One exists per process.
class Application {
public:
    virtual ~Application();

    /// Start-up: set up the director and run the first scene. False aborts.
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;

    /// The live application object, or null.
    static Application* shared();

protected:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
};

} // namespace eng
