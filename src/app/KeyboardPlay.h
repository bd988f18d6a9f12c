#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/KeyDelegate.h"
#include "engine/core/RefPtr.h"

#include <vector>

namespace eng {
class Node;
}

class BaseButton;
class BattleMode;
class FocusRing;

/// Play without a pointer. In a running battle the arrows move a cursor over
/// the cells, Tab and Shift+Tab jump it to the next or previous picture, Enter
/// or Space picks the block under it, H shows the hint (and puts the cursor
/// on it), P presses the pause button. On every other screen, and over a
/// paused or finished battle, Tab / Shift+Tab and the arrows move a focus ring
/// over the buttons that can be pressed, and Enter (or Space) presses the one
/// in the ring. Every press is a tap at the centre of what is pressed, through
/// the touch dispatcher, so it does exactly what a click there does. Back and
/// menu are left to their own handler. Works over any screen: the buttons are
/// the visible, touchable `BaseButton`s of the running scene.
class KeyboardPlay final : public eng::KeyDelegate {
public:
    static KeyboardPlay& shared();
    KeyboardPlay(const KeyboardPlay&) = delete;
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    /// Registers with the key dispatcher (again after a director reset).
    void install();

    void keyClicked(eng::KeyDispatcher::Key key) override;

    /// The battle cursor's cell index, -1 before any battle key.
    int getCursorIndex() const { return m_cursor; }
    /// The button in the focus ring, or null.
    BaseButton* getFocusedButton() const;
    /// The buttons the keys can reach now, in reading order (top row first, left to right).
    static std::vector<BaseButton*> reachableButtons();

private:
    KeyboardPlay() = default;
    ~KeyboardPlay() override;

    /// The battle the keys play, when one is on the screen and running.
    static BattleMode* activeBattle();
    void battleKey(BattleMode& mode, eng::KeyDispatcher::Key key);
    void focusKey(eng::KeyDispatcher::Key key);
    void moveCursor(BattleMode& mode, int dRow, int dColumn);
    void jumpCursor(BattleMode& mode, int step);
    void showCursor(BattleMode& mode);
    void point(eng::Node* target);
    static void tap(const eng::Vec2& worldPoint);

    eng::RefPtr<FocusRing> m_ring;
    eng::RefPtr<BaseButton> m_focused;
    int m_cursor = -1;
    const BattleMode* m_cursorMode = nullptr; ///< the battle the cursor belongs to; compared only
};
