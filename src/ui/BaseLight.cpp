/*
 * Builds a fan of rays from one texture and spins the whole node. The two setters store their
 * value and call build, which waits until both are usable.
 */
#include "ui/BaseLight.h"

#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"

BaseLight::~BaseLight() = default;

BaseLight* BaseLight::create() { return eng::createAutoreleased<BaseLight>(); }

bool BaseLight::init() {
    if (!BaseNode::init()) return false;
    setContentSize(eng::Size(100, 100));
    return true;
}

void BaseLight::onEnter() {
    BaseNode::onEnter();
    // The content size may have changed since build, so the fan is centred again on entering.
    if (m_rayBatch) m_rayBatch->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void BaseLight::setLightImg(const std::string& file) {
    m_lightImg = file;
    build();
}

void BaseLight::setLightCapacity(int rays) {
    m_lightCapacity = rays;
    build();
}

void BaseLight::build() {
    // Either setter may come first; the one that completes the pair builds. Once a batch exists,
    // later values are stored but the rays stay as they are.
    if (m_rayBatch || m_lightCapacity <= 0 || m_lightImg.empty()) return;
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create(m_lightImg, static_cast<unsigned>(m_lightCapacity));
    if (!batch) return;
    for (int i = 0; i < m_lightCapacity; ++i) {
        eng::Sprite* ray = eng::Sprite::createWithTexture(batch->getTexture());
        // Spreads the rays evenly: with 8 rays, ray 3 is turned by 3 * 360 / 8 = 135 degrees.
        ray->setRotation(static_cast<float>(i) * 360.0f / static_cast<float>(m_lightCapacity));
        ray->setAnchorPoint(eng::Vec2::ZERO);
        ray->setPosition(eng::Vec2::ZERO);
        batch->addChild(ray);
    }
    batch->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    batch->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(batch);
    m_rayBatch = batch;
}

void BaseLight::runEffect(bool reverse) {
    runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, reverse ? -360.0f : 360.0f)));
}
