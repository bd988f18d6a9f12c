#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "ui/BaseLayout.h"
#include "ui/BaseTouchDelegate.h"
#include "ui/ClickHandler.h"

#include <cstdint>
#include <string>

/// A touchable, placeable widget on a sprite; taps click as on BaseNode, and a
/// click calls the plain handler, then the data handler.
class BaseSprite : public eng::Sprite, public BaseTouchDelegate, public BaseLayout {
public:
    static constexpr uint8_t kCoverOpacity = 30;
    /// Marks a cover among the children, so opacity walks give it its share.
    static constexpr int kCoverTag = 0x0C0FE230;

    static BaseSprite* create();
    /// Resolves `file` into the resource folder first and remembers the resolved path.
    static BaseSprite* create(const std::string& file);
    static BaseSprite* createWithTexture(eng::Texture* texture);
    static BaseSprite* createWithTexture(eng::Texture* texture, const eng::Rect& rect);
    static BaseSprite* createWithSpriteFrame(eng::SpriteFrame* frame);
    static BaseSprite* createWithSpriteFrameName(const std::string& name);

    BaseSprite();

    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(const eng::Touch& touch) override;
    void ccTouchMoved(const eng::Touch& touch) override;
    void ccTouchEnded(const eng::Touch& touch) override;

    /// The target is shared by both handlers, not retained, and must outlive the clicks.
    virtual void setOnClicked(eng::Node* target, ClickHandler handler);
    virtual void setOnClicked(eng::Node* target, ClickDataHandler handler, void* data);
    /// Loads the image file into the texture cache and shows it; a missing file changes nothing.
    virtual void updateIcon(const std::string& path);
    /// Sets the opacity of every descendant of `node`, recursively. The cover keeps
    /// its own share: it stays at 30/255 of the sprite's opacity.
    virtual void setOpacity(eng::Node* node, uint8_t opacity);
    /// The sprite's own opacity, then every descendant's.
    void setOpacity(uint8_t opacity) override;
    /// Removes any cover; when on, lays a black cover of 30/255 over the sprite.
    virtual void setCover(bool on);
    void popup() override;
    void onPopupFinished() override;

    /// Shows the picture the other sprite shows; false when it shows none.
    bool setDisplayFrameFrom(eng::Sprite* other);
    /// The same with the picture of an image file (resolved as by `create(file)`).
    bool setDisplayFrameFrom(const std::string& file);
    /// Scales uniformly so the picture covers the window.
    void fitSprite();
    /// Renders the sprite, centred and covering the window, into a window-sized
    /// texture and answers a new sprite of it; the source image leaves the caches
    /// when the sprite came from a file. Answers this sprite when it already has
    /// the window's size or nothing can be rendered.
    BaseSprite* fitClipSprite();

    bool isTouchInside(const eng::Vec2& worldPoint) const;
    bool parentVisible() const;
    eng::Vec2 getAbsCenterWorldPos() const;

    const std::string& getSpriteImg() const { return m_spriteImg; }
    void setSpriteImg(const std::string& path) { m_spriteImg = path; }
    eng::Node* getCover() const { return m_cover.get(); }

protected:
    ~BaseSprite() override;

    eng::Node* m_clickTarget = nullptr;
    ClickHandler m_clickHandler = nullptr;
    ClickDataHandler m_clickDataHandler = nullptr;
    void* m_clickData = nullptr;
    std::string m_spriteImg;
    eng::RefPtr<eng::Node> m_cover; ///< A child while shown.
};
