/*
 * Turns atlas descriptions into named frames and keeps them for lookup. Loading resolves the
 * description's path, parses it, gets the texture from TextureCache, then checks the frame entries
 * and lists the good ones. Two maps carry the state: m_frames owns a reference to each frame it
 * lists, and m_loaded records by full path which descriptions are in, so a second load is skipped.
 * Removal by file, by texture or of everything updates both maps, so that the atlas can be loaded
 * again.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Plist.h"
#include "engine/render/TextureCache.h"

#include <cmath>
#include <utility>
#include <vector>

namespace eng {

namespace {

// Offsets in frameFrom may reach this bound in either direction; source sizes run from 0 up to it.
constexpr float kMaxFrameSide = 16384; ///< no texture is larger on a side

// Keeps the trailing slash so that a file name can be appended directly: "ui/menu.plist" gives
// "ui/", and a bare "menu.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot counts as an extension only in the last part of the path: "ui/menu.plist" becomes
// "ui/menu", while "ui.v2/menu" comes back whole because its dot lies before the slash.
std::string withoutExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// A returned root is a dictionary holding a "frames" dictionary, so the caller may use
// find("frames") without checking it again. `operation` serves the log lines alone.
std::optional<PlistValue> readPlist(const std::string& plist, const char* operation) {
    auto bytes = FileUtils::shared().readAll(plist);
    if (!bytes) {
        Log::printf("SpriteFrameCache %s: cannot read %s", operation, plist.c_str());
        return std::nullopt;
    }
    std::string error;
    auto root = Plist::parse(*bytes, &error);
    if (!root || !root->isDict() || !root->find("frames") || !root->find("frames")->isDict()) {
        Log::printf("SpriteFrameCache %s: bad atlas description %s (%s)", operation, plist.c_str(),
                    error.empty() ? "no frames" : error.c_str());
        return std::nullopt;
    }
    return root;
}

// One frame entry of format 2 ("frame", "offset", "rotated", "sourceSize") or
// format 3 ("textureRect", "spriteOffset", "textureRotated", "spriteSourceSize").
// Frames are checked as they are read: the rectangle lies inside the texture
// (turned when rotated), and offset and original size are finite and no larger
// than the largest texture, so no drawing or layout ever meets a wild number.
SpriteFrame* frameFrom(const PlistValue& d, Texture* texture) {
    // This one key decides the format for the whole entry; the remaining keys are then looked up
    // under that format's names.
    const bool v3 = d.find("textureRect") != nullptr;
    const auto rect = Plist::parseRect(d.stringFor(v3 ? "textureRect" : "frame"));
    if (!rect) return nullptr;
    const PlistValue* rot = d.find(v3 ? "textureRotated" : "rotated");
    const bool rotated = rot && rot->asBool();
    // An absent offset defaults to zero, but one that does not parse rejects the frame further
    // down. The source size is treated more mildly: if it does not parse, the rectangle's own size
    // is used.
    const auto offset = Plist::parsePoint(d.stringFor(v3 ? "spriteOffset" : "offset", "{0,0}"));
    auto source = Plist::parsePoint(d.stringFor(v3 ? "spriteSourceSize" : "sourceSize"));
    const Size original = source ? Size{source->x, source->y} : rect->size;

    auto within = [](float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; };
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    // Width and height swap for a rotated frame, because the fit is tested on the block as stored.
    // A 30 x 50 picture at x 90 in a texture 128 wide has 38 pixels of room: unrotated its 30 fit,
    // rotated its 50 do not and the frame is rejected.
    const float w = rotated ? rect->size.height : rect->size.width;
    const float h = rotated ? rect->size.width : rect->size.height;
    // The origin is tested first, so the room left beside and below it cannot be negative. The
    // limits are inclusive, which lets a frame touch the texture's edge.
    if (!within(rect->origin.x, 0, texW) || !within(rect->origin.y, 0, texH) || !within(w, 0, texW - rect->origin.x) ||
        !within(h, 0, texH - rect->origin.y)) {
        return nullptr;
    }
    const Vec2 shift = offset.value_or(Vec2{});
    if (!offset || !within(shift.x, -kMaxFrameSide, kMaxFrameSide) || !within(shift.y, -kMaxFrameSide, kMaxFrameSide) ||
        !within(original.width, 0, kMaxFrameSide) || !within(original.height, 0, kMaxFrameSide)) {
        return nullptr;
    }
    // The new frame's first reference belongs to the caller, which must release it.
    return new SpriteFrame(texture, *rect, rotated, shift, original);
}

} // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache instance;
    return instance;
}

// Compares resolved paths, since m_loaded is keyed by them; two spellings that resolve to the same
// file give the same answer. A file that cannot be found counts as not loaded.
bool SpriteFrameCache::isLoaded(const std::string& plist) const {
    const std::string full = FileUtils::shared().fullPathFor(plist);
    return !full.empty() && m_loaded.count(full) > 0;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string full = FileUtils::shared().fullPathFor(plist);
    if (full.empty()) {
        Log::printf("SpriteFrameCache addSpriteFramesWithFile: file not found %s", plist.c_str());
        return;
    }
    if (m_loaded.count(full)) return;
    auto root = readPlist(full, "addSpriteFramesWithFile");
    if (!root) return;

    // The texture is named relative to the description's own folder.
    std::string textureName;
    if (const PlistValue* meta = root->find("metadata")) {
        textureName = meta->stringFor("textureFileName");
        if (textureName.empty()) textureName = meta->stringFor("realTextureFileName");
    }
    // Taken from the path as the caller gave it, not from the resolved one, so addImage does its
    // own search for the texture.
    const std::string base = folderOf(plist);
    Texture* texture = nullptr;
    // The texture sits beside its description, never elsewhere on the machine.
    if (!textureName.empty() && !FileUtils::isConfinedName(textureName)) {
        Log::printf("SpriteFrameCache addSpriteFramesWithFile: refused texture name %s in %s", textureName.c_str(),
                    plist.c_str());
        return;
    }
    if (!textureName.empty()) {
        texture = TextureCache::shared().addImage(base + textureName);
    } else {
        // With no texture named, the description's own name is used: "ui/menu.plist" tries
        // "ui/menu.png" first and falls back to "ui/menu.pvr.ccz".
        const std::string stem = withoutExtension(plist);
        const std::string png = stem + ".png";
        texture = TextureCache::shared().addImage(FileUtils::shared().exists(png) ? png : stem + ".pvr.ccz");
    }
    if (!texture) return;  // the texture cache has said why
    for (const auto& [name, entry] : root->find("frames")->entries()) {
        // A bad entry costs that one frame; the rest of the atlas still loads.
        SpriteFrame* frame = entry.isDict() ? frameFrom(entry, texture) : nullptr;
        if (!frame) {
            Log::printf("SpriteFrameCache addSpriteFramesWithFile: bad frame %s in %s", name.c_str(), plist.c_str());
            continue;
        }
        addSpriteFrame(frame, name);
        // addSpriteFrame took its own reference, so the one from frameFrom is given up here;
        // otherwise the frame would outlive its removal.
        frame->release();
    }
    // Recorded last, so a load that stopped earlier can be tried again. The texture's name lets
    // removeSpriteFramesFromTexture find this entry.
    m_loaded[full] = texture->getName();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the older frame is released: if the same frame is listed again under its
    // name, its count goes from 1 to 2 and back to 1 instead of touching zero.
    frame->retain();
    auto [it, inserted] = m_frames.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

// The pointer is borrowed; a caller that needs it after a removal must retain it.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    it->second->release();
    m_frames.erase(it);
}

// Reads the description again to learn the names, because the cache does not record which file a
// frame came from. Names that are not listed are passed over.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string full = FileUtils::shared().fullPathFor(plist);
    if (full.empty()) return;
    // Done before the file is read, so the atlas can be loaded again even if the reading fails.
    m_loaded.erase(full);
    auto bytes = FileUtils::shared().readAll(full);
    if (!bytes) return;
    auto root = Plist::parse(*bytes);
    const PlistValue* frames = root ? root->find("frames") : nullptr;
    if (!frames) return;
    for (const auto& entry : frames->entries()) removeSpriteFrameByName(entry.first);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture* texture) {
    if (!texture) return;
    // Names are gathered first because removeSpriteFrameByName erases from m_frames, which would
    // invalidate the iterator of a loop over it.
    std::vector<std::string> doomed;
    for (const auto& [name, frame] : m_frames) {
        if (frame->getTexture() == texture) doomed.push_back(name);
    }
    for (const auto& name : doomed) removeSpriteFrameByName(name);
    // The atlases of that texture count as not loaded any more.
    for (auto it = m_loaded.begin(); it != m_loaded.end();) {
        it = it->second == texture->getName() ? m_loaded.erase(it) : std::next(it);
    }
}

void SpriteFrameCache::removeAll() {
    // The map is emptied before the frames are released, so code run by a release finds the cache
    // already empty.
    auto all = std::move(m_frames);
    m_frames.clear();
    m_loaded.clear();
    for (auto& [name, frame] : all) frame->release();
}

} // namespace eng
