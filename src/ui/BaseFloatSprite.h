#pragma once

#include "ui/BaseSprite.h"

/// A sprite that bobs for ever: down to start + down offset, up to start + up
/// offset, back to the start, each leg in its own time.
class BaseFloatSprite : public BaseSprite {
public:
    static BaseFloatSprite* create();
    /// The image file, resolved into the resource folder.
    static BaseFloatSprite* create(const std::string& file);
    static BaseFloatSprite* createWithTexture(eng::Texture* texture);
    static BaseFloatSprite* createWithSpriteFrame(eng::SpriteFrame* frame);
    static BaseFloatSprite* createWithSpriteFrameName(const std::string& name);

    void setFloatConfig(const eng::Vec2& downOffset, const eng::Vec2& upOffset, const eng::Vec2& start, float downTime,
                        float upTime, float backTime);
    void setDownOffsetPos(const eng::Vec2& offset) { m_downOffsetPos = offset; }
    void setUpOffsetPos(const eng::Vec2& offset) { m_upOffsetPos = offset; }
    void setStartPos(const eng::Vec2& start) { m_startPos = start; }
    void setDownTime(float seconds) { m_downTime = seconds; }
    void setUpTime(float seconds) { m_upTime = seconds; }
    void setBackTime(float seconds) { m_backTime = seconds; }
    const eng::Vec2& getStartPos() const { return m_startPos; }

    /// Stops the sprite's actions and starts the bobbing.
    void runFloat();

protected:
    ~BaseFloatSprite() override;

private:
    eng::Vec2 m_downOffsetPos;
    eng::Vec2 m_upOffsetPos;
    eng::Vec2 m_startPos;
    float m_downTime = 0;
    float m_upTime = 0;
    float m_backTime = 0;
};
