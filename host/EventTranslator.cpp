/*
 * Maps one SDL event to at most one game event, and remembers between calls which pointer is down.
 * Mouse and finger lock each other out, so the game sees a single touch that begins, moves and
 * ends before another begins. Events must therefore be passed in the order SDL delivers them,
 * through the same translator object.
 */
#include "EventTranslator.h"

namespace host {

namespace {

using Phase = eng::TouchDispatcher::Phase;

HostEvent touch(Phase phase, const eng::Vec2& p) {
    HostEvent e;
    e.kind = HostEvent::Kind::Touch;
    e.phase = phase;
    e.point = p;
    return e;
}

HostEvent simple(HostEvent::Kind kind) {
    HostEvent e;
    e.kind = kind;
    return e;
}

} // namespace

std::optional<HostEvent> EventTranslator::translate(const SDL_Event& e, const eng::Size& window, const eng::Size& design) {
    // SDL counts y from the top and the design area from the bottom, hence the flip. In a 1280x720
    // window over a 960x640 design, (640, 180) becomes (0.5 * 960, 0.75 * 640) = (480, 480). A
    // window size of zero is replaced by 1 to avoid dividing by it.
    auto fromWindow = [&](float x, float y) {
        const float w = window.width > 0 ? window.width : 1, h = window.height > 0 ? window.height : 1;
        return eng::Vec2(x / w * design.width, (1 - y / h) * design.height);
    };
    // SDL gives finger positions as fractions of the window, so the window size plays no part.
    auto fromFinger = [&](float x, float y) { return eng::Vec2(x * design.width, (1 - y) * design.height); };
    switch (e.type) {
    case SDL_QUIT: return simple(HostEvent::Kind::Quit);
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: return simple(HostEvent::Kind::Background);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: return simple(HostEvent::Kind::Foreground);
        case SDL_WINDOWEVENT_SIZE_CHANGED: return simple(HostEvent::Kind::Resized);
        default: return std::nullopt;
        }
    case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as mouse events; the finger events carry them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_fingerDown) break;
        // Set only together with a Began, which lets the motion and release cases tell a press the
        // game knows of from one that was ignored.
        m_mouseDown = true;
        return touch(Phase::Began, fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
        return touch(Phase::Moved, fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
    case SDL_MOUSEBUTTONUP:
        // Without the last test, a release whose press was refused would send an Ended with no
        // Began.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown) break;
        m_mouseDown = false;
        return touch(Phase::Ended, fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
    case SDL_FINGERDOWN:
        // One touch at a time, as the game expects: later fingers are ignored.
        if (m_fingerDown || m_mouseDown) break;
        m_fingerDown = true;
        // Motion and release are matched against this id, so a second finger cannot drag or end
        // the first one's touch.
        m_finger = e.tfinger.fingerId;
        return touch(Phase::Began, fromFinger(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERMOTION:
        if (!m_fingerDown || e.tfinger.fingerId != m_finger) break;
        return touch(Phase::Moved, fromFinger(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERUP:
        if (!m_fingerDown || e.tfinger.fingerId != m_finger) break;
        // A second finger still resting on the screen does not take over; it has to be lifted and
        // put down again.
        m_fingerDown = false;
        return touch(Phase::Ended, fromFinger(e.tfinger.x, e.tfinger.y));
    case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        const SDL_Keycode k = e.key.keysym.sym;
        // The key field starts as Back, so each accepted key must set it before returning; other
        // keys leave through the empty result at the end.
        HostEvent out = simple(HostEvent::Kind::Key);
        if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
            out.key = eng::KeyDispatcher::Key::Back;
            return out;
        }
        if (k == SDLK_F1 || k == SDLK_MENU) {
            out.key = eng::KeyDispatcher::Key::Menu;
            return out;
        }
        using Key = eng::KeyDispatcher::Key;
        switch (k) {
        case SDLK_UP: out.key = Key::Up; return out;
        case SDLK_DOWN: out.key = Key::Down; return out;
        case SDLK_LEFT: out.key = Key::Left; return out;
        case SDLK_RIGHT: out.key = Key::Right; return out;
        // KMOD_SHIFT covers both the left and the right Shift key.
        case SDLK_TAB: out.key = (e.key.keysym.mod & KMOD_SHIFT) ? Key::Previous : Key::Next; return out;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out.key = Key::Enter; return out;
        case SDLK_SPACE: out.key = Key::Space; return out;
        case SDLK_h: out.key = Key::Hint; return out;
        case SDLK_p: out.key = Key::Pause; return out;
        default: break;
        }
        break;
    }
    default: break;
    }
    return std::nullopt;
}

} // namespace host
