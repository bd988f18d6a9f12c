#pragma once

#include "battle/screen/BattleReports.h"
#include "ui/BaseNode.h"

namespace eng {
class LabelBMFont;
class Sprite;
}

/// One place of the thunder target catcher: the picture to collect, how many
/// are still to come (never below 0) and the picture's weight in the deal.
/// At 0 the count gives way to a completed mark.
class AnimCatcherItem : public BaseNode, public TargetItemReport {
public:
    static AnimCatcherItem* create();
    bool init() override;
    void onEnter() override;

    void setBlockType(int type);
    int getBlockType() const override { return m_blockType; }
    void setBlockCount(int count);
    int getBlockCount() const { return m_blockCount; }
    void setBlockRate(int rate) { m_blockRate = rate; }
    int getBlockRate() const override { return m_blockRate; }
    /// Lowers the count by `n`, never below 0, and redraws.
    void subBlockCount(int n = 1);
    bool isFull() const override { return m_blockCount <= 0; }

    /// The world centre of the icon, where flights land.
    eng::Vec2 getAnimWorldSpace() const;
    void setAnimVisible(bool visible);
    eng::Sprite* getItemIcon() const { return m_icon; }
    eng::LabelBMFont* getCountLabel() const { return m_countLabel; }
    eng::Sprite* getCompleted() const { return m_completed; }
    /// The picture flying in at the start (not owned: a child of the flight batch).
    void setFakeAnim(eng::Sprite* sprite) { m_fakeAnim = sprite; }
    eng::Sprite* getFakeAnim() const { return m_fakeAnim; }

    void updateBlockCount();

protected:
    ~AnimCatcherItem() override;

private:
    int m_blockType = -1;
    int m_blockCount = 0;
    int m_blockRate = 1;
    eng::Sprite* m_border = nullptr;          ///< child
    eng::Sprite* m_icon = nullptr;            ///< child
    eng::LabelBMFont* m_countLabel = nullptr; ///< child
    eng::Sprite* m_completed = nullptr;       ///< child
    eng::Sprite* m_fakeAnim = nullptr;
};
