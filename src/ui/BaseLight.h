#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

#include <string>

namespace eng {
class SpriteBatchNode;
}

/// A fan of identical rays about the centre of a 100 × 100 node, built once
/// both the ray image and the ray count are known.
class BaseLight : public BaseNode {
public:
    static BaseLight* create();

    bool init() override;
    void onEnter() override;

    /// The ray image file (already in the resource folder).
    void setLightImg(const std::string& file);
    const std::string& getLightImg() const { return m_lightImg; }
    void setLightCapacity(int rays);
    int getLightCapacity() const { return m_lightCapacity; }
    /// One full turn every 6 s, for ever; backwards when `reverse`.
    void runEffect(bool reverse);

    eng::SpriteBatchNode* getRayBatch() const { return m_rayBatch.get(); }

protected:
    ~BaseLight() override;

private:
    void build();

    std::string m_lightImg;
    int m_lightCapacity = -1;
    eng::RefPtr<eng::SpriteBatchNode> m_rayBatch;
};
