#pragma once

#include "ui/BaseNode.h"

namespace eng {
class LabelBMFont;
class Sprite;
}

/// One target tile of the targets panel: a border, the target's picture and
/// how many must be eliminated. The picture is chosen when the tile enters
/// the screen, so type and count may be set in any order before.
class GateTargetItem : public BaseNode {
public:
    /// The picture kind that stands for ice.
    static constexpr int kIceType = 99;

    static GateTargetItem* create();
    bool init() override;
    void onEnter() override;

    void setBlockType(int type) { m_blockType = type; }
    int getBlockType() const { return m_blockType; }
    void setBlockCount(int count);
    int getBlockCount() const { return m_blockCount; }

    /// The crying picture, count hidden (nothing for ice).
    void animCry();
    void setAnimVisible(bool visible);
    void shake() {}

    /// The picture of a kind ("block/block7.png", the ice picture for 99) and
    /// its crying form ("block/block7s.png").
    static std::string blockFrame(int type);
    static std::string cryFrame(int type);
    /// The picture's scale: smaller on high-resolution screens, 0.6 of it for ice.
    static float pictureScale(int type);

    eng::Sprite* getPicture() const { return m_picture; }
    eng::LabelBMFont* getCountLabel() const { return m_countLabel; }

protected:
    ~GateTargetItem() override;

private:
    int m_blockType = -1;
    int m_blockCount = 0;
    eng::Sprite* m_border = nullptr;          ///< child
    eng::Sprite* m_picture = nullptr;         ///< child
    eng::LabelBMFont* m_countLabel = nullptr; ///< child
};
