#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "ui/BaseNode.h"

#include <string>

/// One block of the title's parade: it tumbles along a gentle curve from the
/// left edge to the right in 15 s, spinning once a second, and every turn
/// time it hops twice while its picture flips between the plain and the
/// selected look. When it leaves the screen it tells its handler and removes itself.
class IntradaItem : public BaseNode {
public:
    static constexpr float kTravelTime = 15;

    static IntradaItem* create();
    bool init() override;
    void update(float dt) override;

    /// stem + ".png" and stem + "s.png"; shows the second ("s") picture first.
    void setFrameNameAbbr(const std::string& stem);
    void setFrameName1(const std::string& name) { m_frameName1 = name; }
    const std::string& getFrameName1() const { return m_frameName1; }
    void setFrameName2(const std::string& name) { m_frameName2 = name; }
    const std::string& getFrameName2() const { return m_frameName2; }
    const std::string& getCurrentFrame() const { return m_currentFrame; }
    void setTurnTime(float seconds) { m_turnTime = seconds; }
    float getTurnTime() const { return m_turnTime; }
    /// The target is not retained; it must outlive the item (the parade is its parent).
    void setOnMoveOut(eng::Node* target, ClickHandler handler);

    /// Places the item at the left edge and sets it moving and spinning.
    void start();
    /// Flips between the two pictures; the item takes the picture's size.
    void updateTurnFrame();
    void jumpStep1();
    void jumpStep2();
    void onMoveOut();

    eng::Sprite* getSprite() const { return m_sprite.get(); }

protected:
    ~IntradaItem() override;

private:
    std::string m_frameName1;
    std::string m_frameName2;
    std::string m_currentFrame;
    float m_turnTime = 2;
    float m_elapsed = 0;
    // The body spins and hops inside the item while the item itself travels:
    // move and hop would otherwise both set the one position.
    eng::RefPtr<eng::Node> m_body;
    eng::RefPtr<eng::Sprite> m_sprite;
    eng::Node* m_moveOutTarget = nullptr;
    ClickHandler m_moveOutHandler = nullptr;
};
