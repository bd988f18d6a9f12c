/*
 * Feeds hand-built SDL events to an EventTranslator and checks which game event, if any, comes
 * back. The small builders fill in just the fields a case needs, and each translate call also gets
 * the window and design sizes used to place a touch. The translator remembers which mouse button
 * or finger is down between calls, so the order of the events within the two touch tests is part
 * of what they check. The last test runs a table of keys and window notices through one
 * translator, where an empty result means the event is ignored.
 */
#include "../../host/EventTranslator.h"

#include <gtest/gtest.h>

using host::EventTranslator;
using host::HostEvent;
using Phase = eng::TouchDispatcher::Phase;
using Key = eng::KeyDispatcher::Key;

namespace {

// The design is twice the window in both directions, so a mouse position doubles, and y is then
// measured from the bottom: window (160, 90) becomes (320, 720 - 180) = (320, 540).
const eng::Size kWindow(640, 360), kDesign(1280, 720);

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, and motion and button events lay out their fields differently, so the
    // coordinates must be written through the member that matches the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels as for the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero `repeat` marks a key press generated by holding the key down.
SDL_Event key(SDL_Keycode k, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

} // namespace

TEST(EventTranslatorTest, MouseIsOneTouchStretchedOverTheDesignWithYUp) {
    EventTranslator t;
    EXPECT_FALSE(t.translate(mouse(SDL_MOUSEMOTION, 10, 10), kWindow, kDesign));  // no button held
    auto began = t.translate(mouse(SDL_MOUSEBUTTONDOWN, 160, 90), kWindow, kDesign);
    ASSERT_TRUE(began);
    EXPECT_EQ(began->kind, HostEvent::Kind::Touch);
    EXPECT_EQ(began->phase, Phase::Began);
    EXPECT_EQ(began->point, eng::Vec2(320, 540));
    auto moved = t.translate(mouse(SDL_MOUSEMOTION, 640, 360), kWindow, kDesign);
    ASSERT_TRUE(moved);
    // The window's bottom right corner maps to x = 1280 and y = 720 - 720 = 0.
    EXPECT_EQ(moved->point, eng::Vec2(1280, 0));
    // Both presses arrive while the left button is still held and must not start a second touch.
    // SDL_TOUCH_MOUSEID marks mouse events that SDL makes out of finger touches.
    EXPECT_FALSE(t.translate(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), kWindow, kDesign));
    EXPECT_FALSE(t.translate(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kWindow, kDesign));
    auto ended = t.translate(mouse(SDL_MOUSEBUTTONUP, 0, 360), kWindow, kDesign);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->phase, Phase::Ended);
    EXPECT_EQ(ended->point, eng::Vec2(0, 0));
    // The touch has already ended, so a second release has nothing to end and gives no event.
    EXPECT_FALSE(t.translate(mouse(SDL_MOUSEBUTTONUP, 0, 0), kWindow, kDesign));
}

TEST(EventTranslatorTest, OnlyTheFirstFingerTouches) {
    EventTranslator t;
    auto a = t.translate(finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), kWindow, kDesign);
    ASSERT_TRUE(a);
    // 0.25 of 1280 is 320, and 720 - 0.25 * 720 is 540: the same point the mouse test reaches from
    // pixels.
    EXPECT_EQ(a->point, eng::Vec2(320, 540));
    // While finger 7 is down, another finger's press and motion are dropped, and so is a mouse
    // press.
    EXPECT_FALSE(t.translate(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f), kWindow, kDesign));
    EXPECT_FALSE(t.translate(finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f), kWindow, kDesign));
    EXPECT_FALSE(t.translate(mouse(SDL_MOUSEBUTTONDOWN, 5, 5), kWindow, kDesign));
    auto up = t.translate(finger(SDL_FINGERUP, 7, 1, 1), kWindow, kDesign);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->phase, Phase::Ended);
    // Lifting finger 7 frees the translator, so finger 8 is accepted once it sends a new press.
    EXPECT_TRUE(t.translate(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f), kWindow, kDesign));
}

TEST(EventTranslatorTest, KeysAndWindowNotices) {
    EventTranslator t;
    // `key` is compared only when the result is a key event. In the rows for ignored events and
    // window notices, Key::Back merely fills the field.
    struct Case {
        SDL_Event event;
        std::optional<HostEvent::Kind> kind;
        Key key;
    } cases[] = {
        {key(SDLK_ESCAPE), HostEvent::Kind::Key, Key::Back},
        {key(SDLK_AC_BACK), HostEvent::Kind::Key, Key::Back},
        {key(SDLK_F1), HostEvent::Kind::Key, Key::Menu},
        {key(SDLK_MENU), HostEvent::Kind::Key, Key::Menu},
        {key(SDLK_ESCAPE, 1), std::nullopt, Key::Back},
        {key(SDLK_a), std::nullopt, Key::Back},
        {key(SDLK_UP), HostEvent::Kind::Key, Key::Up},
        {key(SDLK_DOWN), HostEvent::Kind::Key, Key::Down},
        {key(SDLK_LEFT), HostEvent::Kind::Key, Key::Left},
        {key(SDLK_RIGHT), HostEvent::Kind::Key, Key::Right},
        {key(SDLK_RIGHT, 1), std::nullopt, Key::Back},
        {key(SDLK_TAB), HostEvent::Kind::Key, Key::Next},
        {key(SDLK_TAB, 0, KMOD_LSHIFT), HostEvent::Kind::Key, Key::Previous},
        {key(SDLK_TAB, 0, KMOD_RSHIFT), HostEvent::Kind::Key, Key::Previous},
        {key(SDLK_RETURN), HostEvent::Kind::Key, Key::Enter},
        {key(SDLK_KP_ENTER), HostEvent::Kind::Key, Key::Enter},
        {key(SDLK_SPACE), HostEvent::Kind::Key, Key::Space},
        {key(SDLK_h), HostEvent::Kind::Key, Key::Hint},
        {key(SDLK_p), HostEvent::Kind::Key, Key::Pause},
        {window(SDL_WINDOWEVENT_MINIMIZED), HostEvent::Kind::Background, Key::Back},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), HostEvent::Kind::Background, Key::Back},
        {window(SDL_WINDOWEVENT_RESTORED), HostEvent::Kind::Foreground, Key::Back},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), HostEvent::Kind::Foreground, Key::Back},
        {window(SDL_WINDOWEVENT_SIZE_CHANGED), HostEvent::Kind::Resized, Key::Back},
        {window(SDL_WINDOWEVENT_MOVED), std::nullopt, Key::Back},
    };
    for (const auto& c : cases) {
        const auto out = t.translate(c.event, kWindow, kDesign);
        // This has to be fatal: if a result came back where none was expected, the code below
        // would dereference an empty `c.kind`.
        ASSERT_EQ(out.has_value(), c.kind.has_value());
        if (!out) continue;
        EXPECT_EQ(out->kind, *c.kind);
        if (out->kind == HostEvent::Kind::Key) {
            EXPECT_EQ(out->key, c.key);
        }
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(t.translate(quit, kWindow, kDesign)->kind, HostEvent::Kind::Quit);
}
