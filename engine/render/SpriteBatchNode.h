#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include <string>

namespace eng {

/// A parent for many sprites of one texture, drawn as one backend call: the
/// renderer joins consecutive quads of one texture and blend mode, so the batch
/// only has to see that its sprites (children and their sprite children) share
/// its texture. A sprite of another texture is still drawn, after a log line,
/// and costs extra calls.
class SpriteBatchNode : public Node {
public:
    /// Null (after the texture cache's log line) when the image cannot be loaded.
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture* texture, unsigned capacity = 29);
    bool initWithTexture(Texture* texture, unsigned capacity);

    Texture* getTexture() const { return m_texture.get(); }
    unsigned getCapacity() const { return m_capacity; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;

private:
    RefPtr<Texture> m_texture;
    unsigned m_capacity = 0;
};

} // namespace eng
