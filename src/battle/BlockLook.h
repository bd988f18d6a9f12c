#pragma once

#include <functional>
#include <string>

class BlockCell;

/// The sprite frames a block shows for its state. Pure, so the picture rules
/// are tested without any texture; the block hands the names to its sprites.
namespace block_look {

inline constexpr const char* kBlank = "block/blank.png";

/// Whether a sprite frame of that name is loaded.
using FrameExists = std::function<bool(const std::string& name)>;

// The names are built once: the board refreshes pictures on every swap of a
// shuffle, so these run thousands of times a second in a simulation.
const std::string& background(const BlockCell& cell);
/// Selected blocks show "block/block<kind>s.png" when that frame exists,
/// otherwise the normal "block/block<kind>.png".
const std::string& icon(const BlockCell& cell, const FrameExists& exists);
const std::string& ice(const BlockCell& cell);
/// The badge of the carried prop; empty when a value above 9 leaves the
/// badge unchanged.
const std::string& badge(int additionProp);

} // namespace block_look
