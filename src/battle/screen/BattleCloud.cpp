/*
 * Builds two rows of four clouds and scrolls them left without end. Each row has a batch node that
 * moves as a whole, while its clouds keep their places inside it until they leave the view. init
 * creates the clouds, setContentSize places them, and the scheduled update moves both rows.
 * Placement depends on the layer's size, so a size has to be set before the rows look right.
 */
#include "battle/screen/BattleCloud.h"

#include "device/ResolutionUtils.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/TextureCache.h"
#include "ui/BaseSprite.h"

#include <cstdio>

namespace {
const char* const kTopCloud = "battleBg/cloudTop.png";
const char* const kCenterCloud = "battleBg/cloudCenter.png";

/// A batch of the image, or a plain node when it cannot be loaded.
eng::Node* cloudBatch(const char* image)
{
    if (eng::Texture* texture = eng::TextureCache::shared().addImage(ResolutionUtils::getResolvePath(image)))
        return eng::SpriteBatchNode::createWithTexture(texture, 5);
    return eng::Node::create();
}
} // namespace

BattleCloud* BattleCloud::create()
{
    return eng::createAutoreleased<BattleCloud>();
}

BattleCloud::~BattleCloud() = default;

bool BattleCloud::init()
{
    if (!BaseNode::init())
        return false;
    m_topBatch = cloudBatch(kTopCloud);
    m_centerBatch = cloudBatch(kCenterCloud);
    for (eng::Node* batch : {m_topBatch, m_centerBatch}) {
        batch->setAnchorPoint(eng::Vec2::ZERO);
        batch->setPosition(eng::Vec2::ZERO);
        addChild(batch);
    }
    for (int i = 0; i < 4; ++i) {
        BaseSprite* cloud = BaseSprite::create(kTopCloud);
        m_topBatch->addChild(cloud);
        m_topClouds.push_back(cloud);
    }
    for (float scale : {0.71f, 0.71f, 1.0f, 0.57f}) {
        BaseSprite* cloud = BaseSprite::create(kCenterCloud);
        cloud->setScale(scale);
        m_centerBatch->addChild(cloud);
        m_centerClouds.push_back(cloud);
    }
    // Drives update each frame; pausing the node stops the drift.
    scheduleUpdate();
    return true;
}

void BattleCloud::setContentSize(const eng::Size& size)
{
    BaseNode::setContentSize(size);
    // A size may arrive before init has built the rows; there is nothing to place then.
    if (!m_topBatch)
        return;
    if (m_topClouds.size() != 4) {
        std::printf("BattleCloud top clouds size error!%zu\n", m_topClouds.size());
        return;
    }
    const float w = m_topClouds[0]->getContentSize().width;
    // Neighbours overlap by 60 points, and the array is not in left-to-right order. With w = 300
    // the clouds start at -60, 420, 660 and 180, a step of 240.
    const float topX[4] = {-60, 2 * w - 180, 3 * w - 240, w - 120};
    for (size_t i = 0; i < 4; ++i) {
        m_topClouds[i]->setAnchorPoint(eng::Vec2(0, 1));
        m_topClouds[i]->setPosition(topX[i], size.height);
    }
    if (m_centerClouds.size() != 4) {
        std::printf("BattleCloud center clouds size error!%zu\n", m_centerClouds.size());
        return;
    }
    // Left bottom corners as shares of the layer: on 960 x 640 the second cloud sits at about
    // (133, 358).
    const eng::Vec2 centre[4] = {
        eng::Vec2(0, 0.29f * size.height),
        eng::Vec2(0.139f * size.width, 0.56f * size.height),
        eng::Vec2(0.47f * size.width, 0.54f * size.height),
        eng::Vec2(0.89f * size.width, 0.4f * size.height),
    };
    for (size_t i = 0; i < 4; ++i) {
        m_centerClouds[i]->setAnchorPoint(eng::Vec2::ZERO);
        m_centerClouds[i]->setPosition(centre[i]);
    }
}

void BattleCloud::update(float dt)
{
    const float width = getContentSize().width;
    drift(m_topBatch, m_topClouds, dt * m_topSpeed, width);
    drift(m_centerBatch, m_centerClouds, dt * m_centerSpeed, width);
}

void BattleCloud::drift(eng::Node* batch, const std::vector<BaseSprite*>& clouds, float distance, float width)
{
    batch->setPositionX(batch->getPositionX() - distance);
    for (BaseSprite* cloud : clouds) {
        // The left anchor makes the position the cloud's left edge, so adding the scaled width
        // gives its right edge within the batch.
        const float right = cloud->getPositionX() + cloud->getContentSize().width * cloud->getScale();
        // Adding the batch's offset gives the place in the layer. With the batch at -300, a right
        // edge of 300 is just out of view; for a width of 960 the cloud moves to 1260, which shows
        // at 960.
        if (right + batch->getPositionX() <= 0)
            cloud->setPositionX(right + width);
    }
}
