#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <string>

namespace eng {
class Node;
}

/// The flight of a coin or a star from an eliminated block to its collector,
/// and what one landing is worth. Shared by the coin bar and the star catcher.
class BattleCollectFlight final {
public:
    BattleCollectFlight() = delete;

    /// A batch of the sheet "battlePage.png" for 100 flights, or a plain node
    /// where the sheet is not loaded (headless): the flights still run and land.
    static eng::Node* flightLayer();

    /// Sends a picture from `from` to `to` (both in `layer`'s coordinates):
    /// a holder turning by `spin` degrees carries the picture, which first
    /// drifts to the holder's centre; then the holder flies to `to`, leaves
    /// `layer` and `onLanded` runs. `upright` 0 starts the holder turned by 180°.
    static void launch(eng::Node* layer, const eng::Vec2& from, const eng::Vec2& to, int upright, float spin,
                       std::function<void()> onLanded);

    /// What a landing sent with multiplier `multi` is worth, `u` uniform in [0, 1):
    /// 5-6 from 100 up, 4-5 from 50, 3-4 from 20, 2-3 from 4, 1-2 at 3, 1 at 0-2.
    /// A negative multiplier is worth nothing; `who` names the caller in its log line.
    static int bulkFor(int multi, double u, const std::string& who);
};
