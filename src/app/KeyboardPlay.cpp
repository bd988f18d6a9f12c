/*
 * Turns key presses into taps, by one of two routes chosen afresh for each key. With a battle in
 * play, battleKey() moves a cell cursor kept as a board index; otherwise focusKey() moves between
 * buttons, which it gathers anew from the running scene each time. Both routes share one ring,
 * which point() creates on first use and carries from scene to scene. Showing the battle cursor
 * drops the button focus, so the two never show at once.
 */
#include "app/KeyboardPlay.h"

#include "app/FocusRing.h"
#include "battle/BattleBlock.h"
#include "battle/BattleMode.h"
#include "battle/BattleModeFactory.h"
#include "battle/BattleTip.h"
#include "battle/screen/BattleBoardBase.h"
#include "battle/screen/BattleReports.h"
#include "board/BoardGeometry.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "ui/BaseButton.h"
#include "ui/BaseSprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Key = eng::KeyDispatcher::Key;

// Above every page, dialog and notice.
constexpr int kRingZ = 1 << 24;
// Buttons this far above the lowest priority in use are under whatever holds
// that priority (a dialog over its page, a guide over its screen).
constexpr int kPriorityBand = 100;
constexpr int kStatusPaused = 2;
constexpr int kStatusOver = 5;

// Walks the tree depth first, parents before children. A hidden node ends the walk there, so a
// visible button inside a hidden panel is not collected.
void collectButtons(eng::Node& node, std::vector<BaseButton*>& out)
{
    if (!node.isVisible())
        return;
    if (auto* button = dynamic_cast<BaseButton*>(&node))
        out.push_back(button);
    for (eng::Node* child : node.getChildren())
        collectButtons(*child, out);
}

eng::Vec2 centreOf(const eng::Node& node)
{
    const eng::Rect box = FocusRing::worldBox(node);
    return eng::Vec2(box.getMidX(), box.getMidY());
}

} // namespace

KeyboardPlay& KeyboardPlay::shared()
{
    // The instance is never deleted, so its references to the ring and the focused button are not
    // released during static destruction, when the engine may already be gone.
    static KeyboardPlay* instance = new KeyboardPlay();
    return *instance;
}

KeyboardPlay::~KeyboardPlay() = default;

void KeyboardPlay::install()
{
    eng::KeyDispatcher& keys = eng::Director::shared().getKeyDispatcher();
    keys.removeDelegate(this);
    keys.addDelegate(this);
}

BaseButton* KeyboardPlay::getFocusedButton() const { return m_focused.get(); }

std::vector<BaseButton*> KeyboardPlay::reachableButtons()
{
    std::vector<BaseButton*> out;
    eng::Director& director = eng::Director::shared();
    eng::Scene* scene = director.getRunningScene();
    if (!scene)
        return out;
    std::vector<BaseButton*> all;
    collectButtons(*scene, all);
    const eng::Size screen = director.getWinSize();
    const eng::TouchDispatcher& touches = director.getTouchDispatcher();
    // First pass: keep what can be pressed and note the lowest priority among it. The band can be
    // applied only afterwards, because a button met late in the walk may lower it.
    int lowest = std::numeric_limits<int>::max();
    for (BaseButton* b : all) {
        if (!b->isRunning() || !b->getCanTouch() || !touches.isRegistered(b))
            continue;
        const eng::Vec2 c = centreOf(*b);
        const eng::Rect box = FocusRing::worldBox(*b);
        // The tap goes to the centre, so a button counts only when its centre is on the screen;
        // one that merely shows an edge is left out.
        if (box.size.width <= 0 || box.size.height <= 0 || c.x < 0 || c.y < 0 || c.x > screen.width || c.y > screen.height)
            continue;
        out.push_back(b);
        lowest = std::min(lowest, b->getClickPriority());
    }
    // With a lowest priority of 0, buttons up to 99 stay and those from 100 on go. When nothing
    // was kept the test never runs, so the sum with the integer maximum is not formed.
    std::erase_if(out, [&](BaseButton* b) { return b->getClickPriority() >= lowest + kPriorityBand; });
    // Reading order; buttons whose centres lie within a few points share a row.
    std::stable_sort(out.begin(), out.end(), [](BaseButton* a, BaseButton* b) {
        const eng::Vec2 ca = centreOf(*a), cb = centreOf(*b);
        if (std::fabs(ca.y - cb.y) > 8)
            return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return out;
}

// Null means that the keys belong to the buttons: no battle is running, it has no board yet, or it
// is paused or over and its buttons have to be reachable.
BattleMode* KeyboardPlay::activeBattle()
{
    BattleMode* mode = BattleModeFactory::shared().getBattleMode();
    if (!mode || !mode->isRunning() || !mode->getBattleBoard())
        return nullptr;
    const int status = mode->getGameStatus();
    if (status == kStatusPaused || status == kStatusOver)
        return nullptr;
    return mode;
}

void KeyboardPlay::keyClicked(Key key)
{
    if (key == Key::Back || key == Key::Menu)
        return;
    if (BattleMode* mode = activeBattle()) {
        battleKey(*mode, key);
        return;
    }
    focusKey(key);
}

void KeyboardPlay::tap(const eng::Vec2& p)
{
    eng::TouchDispatcher& touches = eng::Director::shared().getTouchDispatcher();
    touches.queueTouch(eng::TouchDispatcher::Phase::Began, p);
    touches.queueTouch(eng::TouchDispatcher::Phase::Ended, p);
}

// Makes sure the ring exists and sits in the running scene, then sets its target. The member
// reference keeps the ring alive between leaving the old scene and joining the new one. A null
// target is allowed, and showCursor() counts on that call to create and attach the ring before it
// sets a box.
void KeyboardPlay::point(eng::Node* target)
{
    eng::Scene* scene = eng::Director::shared().getRunningScene();
    if (!scene)
        return;
    if (!m_ring)
        m_ring = FocusRing::create();
    if (!m_ring)
        return;
    if (m_ring->getParent() != scene) {
        m_ring->removeFromParent();
        scene->addChild(m_ring.get(), kRingZ);
    }
    m_ring->setTarget(target);
}

// --- battle -------------------------------------------------------------------

void KeyboardPlay::showCursor(BattleMode& mode)
{
    // Forgetting the button here means that the first button key after the battle starts again
    // from the first button.
    m_focused.reset();
    point(nullptr);
    if (!m_ring)
        return;
    // One cell: centred on the block's centre, as wide and high as the step
    // between neighbouring centres (a block's node also spans its shadow and
    // effects).
    const int row = board::rowOf(m_cursor), column = board::columnOf(m_cursor);
    const eng::Vec2 c = mode.getBlockCenterPos(m_cursor);
    const eng::Vec2 right = mode.getBlockCenterPos(board::indexOf(row, column + 1));
    const eng::Vec2 up = mode.getBlockCenterPos(board::indexOf(row + 1, column));
    // The factor leaves a gap of 4% of a step on each side: a step of 100 gives a ring 92 wide.
    const float w = std::fabs(right.x - c.x) * 0.92f, h = std::fabs(up.y - c.y) * 0.92f;
    m_ring->setBox(eng::Rect(c.x - w / 2, c.y - h / 2, w, h));
}

void KeyboardPlay::moveCursor(BattleMode& mode, int dRow, int dColumn)
{
    // Within the playing field: the border ring never holds a block.
    const int row = std::clamp(board::rowOf(m_cursor) + dRow, 1, board::kRows - 2);
    // Staying off the border also keeps the neighbours at row + 1 and column + 1, which
    // showCursor() measures against, on the board.
    const int column = std::clamp(board::columnOf(m_cursor) + dColumn, 1, board::kColumns - 2);
    m_cursor = board::indexOf(row, column);
    showCursor(mode);
}

void KeyboardPlay::jumpCursor(BattleMode& mode, int step)
{
    for (int k = 1; k <= board::kCells; ++k) {
        // The second modulo brings negative results back into range. On a board of 100 cells, one
        // step back from cell 0 gives -1, then 99. The last k comes round to the starting cell, so
        // with no other match the cursor stays where it is.
        const int index = ((m_cursor + step * k) % board::kCells + board::kCells) % board::kCells;
        BattleBlock* block = mode.getBlockByIndex(index);
        if (block && block->isBarrier() && !block->getWall()) {
            m_cursor = index;
            break;
        }
    }
    showCursor(mode);
}

void KeyboardPlay::battleKey(BattleMode& mode, Key key)
{
    // The cursor is placed first and the key applied after, so a first arrow already moves one
    // cell away from the middle.
    if (m_cursorMode != &mode || m_cursor < 0) {
        // A new battle: the cursor starts in the middle of the field.
        m_cursorMode = &mode;
        m_cursor = board::indexOf(board::kRows / 2, board::kColumns / 2 - 1);
    }
    switch (key) {
    case Key::Up: moveCursor(mode, 1, 0); break;
    case Key::Down: moveCursor(mode, -1, 0); break;
    case Key::Left: moveCursor(mode, 0, -1); break;
    case Key::Right: moveCursor(mode, 0, 1); break;
    case Key::Next: jumpCursor(mode, 1); break;
    case Key::Previous: jumpCursor(mode, -1); break;
    case Key::Enter:
    case Key::Space:
        showCursor(mode);
        // On a cell without a block the key only shows the cursor.
        if (BattleBlock* block = mode.getBlockByIndex(m_cursor))
            tap(mode.getBlockCenterPos(block));
        break;
    case Key::Hint:
        if (BattleTip* tip = mode.getBattleTip()) {
            tip->showAllTip();
            // The cursor follows the hint only when its first index is valid; otherwise it keeps
            // its cell and is just drawn again.
            if (tip->blockValid(tip->getTipIndex1()))
                m_cursor = tip->getTipIndex1();
        }
        showCursor(mode);
        break;
    case Key::Pause: {
        auto* board = dynamic_cast<BattleBoardBase*>(mode.getBattleBoard());
        BaseSprite* pause = board ? board->getPauseButton() : nullptr;
        if (pause && FocusRing::isShown(*pause))
            tap(centreOf(*pause));
        break;
    }
    default: break;
    }
}

// --- buttons ------------------------------------------------------------------

void KeyboardPlay::focusKey(Key key)
{
    const std::vector<BaseButton*> buttons = reachableButtons();
    if (buttons.empty()) {
        m_focused.reset();
        point(nullptr);
        return;
    }
    // The reference keeps a button alive after its page has gone, so being held does not make it
    // reachable. Only a button found in the fresh list counts as focused.
    const auto at = std::find(buttons.begin(), buttons.end(), m_focused.get());
    const bool focused = at != buttons.end();
    // Without a focused button these keys do nothing, so a press never lands on a button that the
    // ring has not shown.
    if (key == Key::Enter || key == Key::Space) {
        if (focused) {
            point(m_focused.get());
            tap(centreOf(*m_focused));
        }
        return;
    }
    BaseButton* next = nullptr;
    if (!focused) {
        // The first key on a screen only shows where the ring starts.
        next = buttons.front();
    } else if (key == Key::Next || key == Key::Previous) {
        const auto n = static_cast<std::ptrdiff_t>(buttons.size());
        const std::ptrdiff_t i = at - buttons.begin();
        // Wraps at both ends: with 5 buttons, Previous from 0 gives (0 + 4) % 5 = 4, and Next from
        // 4 gives 0. Adding n - 1 instead of subtracting 1 keeps the sum from going negative.
        next = buttons[static_cast<size_t>((i + (key == Key::Next ? 1 : n - 1)) % n)];
    } else {
        // The nearest button that way, sideways distance counting double.
        eng::Vec2 dir;
        switch (key) {
        case Key::Up: dir = eng::Vec2(0, 1); break;
        case Key::Down: dir = eng::Vec2(0, -1); break;
        case Key::Left: dir = eng::Vec2(-1, 0); break;
        case Key::Right: dir = eng::Vec2(1, 0); break;
        default: return;
        }
        const eng::Vec2 from = centreOf(*m_focused);
        float best = std::numeric_limits<float>::max();
        // With no button that way the focus stays put.
        next = m_focused.get();
        for (BaseButton* b : buttons) {
            if (b == m_focused.get())
                continue;
            const eng::Vec2 c = centreOf(*b);
            const float along = (c.x - from.x) * dir.x + (c.y - from.y) * dir.y;
            // Skips buttons that lie behind or level with the current one in this direction.
            if (along <= 1)
                continue;
            const float across = std::fabs((c.x - from.x) * dir.y - (c.y - from.y) * dir.x);
            // Going right from (100, 100), a button at (200, 130) scores 100 + 2 * 30 = 160 and
            // one at (150, 160) scores 50 + 2 * 60 = 170, so the farther but straighter one wins.
            const float score = along + 2 * across;
            if (score < best) {
                best = score;
                next = b;
            }
        }
    }
    m_focused = next;
    point(next);
}
