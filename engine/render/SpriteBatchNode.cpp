/*
 * Groups sprites under a node that holds one texture and checks each added child against it. Both
 * factories go through initWithTexture, which refuses a null texture, so a batch they return
 * always has one.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    Texture* texture = TextureCache::shared().addImage(file);
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, unsigned capacity) {
    auto* batch = new SpriteBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        batch->release();
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool SpriteBatchNode::initWithTexture(Texture* texture, unsigned capacity) {
    if (!texture || !Node::init()) return false;
    m_texture = texture;
    // Only stored for getCapacity; addChild does not limit the number of children by it.
    m_capacity = capacity;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    // Children that are not sprites, and sprites with no texture yet, pass without a log line. A
    // mismatch is only reported, and the child is added all the same.
    if (sprite && sprite->getTexture() && sprite->getTexture() != m_texture.get()) {
        Log::printf("SpriteBatchNode addChild: sprite texture %s differs from the batch's %s",
                    sprite->getTexture()->getName().c_str(), m_texture->getName().c_str());
    }
    Node::addChild(child, localZOrder, tag);
}

} // namespace eng
