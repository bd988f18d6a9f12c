#pragma once

#include "engine/render/SpriteFrame.h"

#include <map>
#include <set>
#include <string>

namespace eng {

/// Sprite frames by name, filled from atlas descriptions (XML property lists,
/// formats 2 and 3; see docs/formats.md). Holds one reference to each frame.
class SpriteFrameCache final {
public:
    static SpriteFrameCache& shared();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    /// Adds the frames of an atlas description and loads its texture; an atlas
    /// already loaded is skipped. A missing or bad description or texture is
    /// one log line and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    bool isLoaded(const std::string& plist) const;
    /// Lists `frame` under `name` (retained), replacing an older one.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    /// The frame or null; nothing is logged.
    SpriteFrame* spriteFrameByName(const std::string& name) const;

    /// Removes the frames an atlas description lists.
    void removeSpriteFramesFromFile(const std::string& plist);
    /// Removes every frame that shows `texture`.
    void removeSpriteFramesFromTexture(Texture* texture);
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();
    size_t size() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;

    std::map<std::string, SpriteFrame*> m_frames;
    std::map<std::string, std::string> m_loaded;  ///< full description path -> texture key
};

} // namespace eng
