#pragma once

#include "engine/core/Node.h"

/// The node that holds the 84 block nodes. All block pictures are drawn
/// through its one sprite batch, so the whole board is one draw call; the
/// block nodes stay its children only for touch and transient effect children.
class BattleBlocksArea : public eng::Node {
public:
    BattleBlocksArea() = default;
    static BattleBlocksArea* create();
    bool init() override;

    /// The batch of every block picture: texture "battlePage-DyRes.png",
    /// capacity 650, anchor (0, 0). Without a renderer (headless) it is a plain
    /// node that draws nothing.
    eng::Node* getBlocksBatch() const { return m_batch; }
    void setContentSize(const eng::Size& size) override;

private:
    eng::Node* m_batch = nullptr; ///< child; owned by the scene graph
};
