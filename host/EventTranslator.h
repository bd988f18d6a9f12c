#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/KeyDispatcher.h"
#include "engine/core/TouchDispatcher.h"

#include <SDL_events.h>

#include <optional>

namespace host {

/// What a window event means to the game.
struct HostEvent {
    enum class Kind { Touch, Key, Background, Foreground, Resized, Quit };
    Kind kind = Kind::Quit;
    eng::TouchDispatcher::Phase phase = eng::TouchDispatcher::Phase::Began;
    eng::Vec2 point;  ///< design coordinates, y up
    eng::KeyDispatcher::Key key = eng::KeyDispatcher::Key::Back;
};

/// Turns SDL events into the game's single touch (left mouse button or the
/// first finger), its keys (Escape or Android back: back; F1 or menu: menu;
/// the arrows; Tab: next, Shift+Tab: previous; Return or keypad Enter: enter;
/// Space: space; H: hint; P: pause; a held key does not repeat) and the lifecycle notices (minimised or unfocused: background;
/// restored or focused: foreground; close: quit). Points are stretched from
/// the window over the design area (exact fit).
class EventTranslator final {
public:
    /// `windowSize` in window coordinates (what mouse events use).
    std::optional<HostEvent> translate(const SDL_Event& e, const eng::Size& windowSize, const eng::Size& designSize);

private:
    bool m_mouseDown = false;
    bool m_fingerDown = false;
    SDL_FingerID m_finger = 0;
};

} // namespace host
