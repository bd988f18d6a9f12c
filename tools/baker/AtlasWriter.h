#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace baker {

/// One drawn frame waiting to be packed.
struct PackedFrame {
    std::string name;
    Canvas canvas;
    int x = 0; ///< place in the texture, filled by pack()
    int y = 0;
};

/// Packs frames into one power-of-two texture and writes the texture plus an
/// Apple property-list description ("format 2": frame, offset, rotated,
/// sourceColorRect, sourceSize). Frames are stored untrimmed and unrotated;
/// each is surrounded by a copy of its own edge pixels so that filtering at a
/// frame's border never reads a neighbour.
class AtlasWriter final {
public:
    /// Writes <dir>/<name>.plist and <dir>/<name>.png. Returns false and fills
    /// `error` when the frames do not fit a 4096 x 4096 texture or a write fails.
    static bool write(const std::string& dir, const std::string& name, std::vector<PackedFrame>& frames,
                      std::string& error);
};

std::string plistHeader();
std::string xmlEscape(const std::string& text);

} // namespace baker
