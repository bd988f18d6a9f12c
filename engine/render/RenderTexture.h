#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"

namespace eng {

class Renderer;

/// An off-screen picture that nodes are drawn into: begin (or beginWithClear),
/// render nodes, end. Its units are its pixels, origin bottom-left. As with
/// textures drawn into on graphics hardware, its rows read upside down: a
/// sprite showing `getTexture()` must be flipped vertically to look upright
/// (the node itself draws its picture upright).
class RenderTexture : public Node {
public:
    /// Null and one log line when the size is bad. Without a renderer set it
    /// is made on the null renderer (it holds no pixels).
    static RenderTexture* create(int width, int height);
    RenderTexture();
    bool initWithSize(int width, int height);

    /// Directs drawing into the texture until `end`; pairs nest.
    void begin();
    /// Components 0..1.
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    void end();
    /// Draws `node` and its subtree into the texture (between begin and end),
    /// placed as its parents place it (as a root when it has none).
    void render(Node* node);

    /// Replaces every pixel by `fill`, keeping its coverage: the new alpha is
    /// the old alpha times the fill's. Cuts a plain fill to the shape of what
    /// was drawn (a button image's highlight). Not between begin and end.
    void fillShape(const Color4B& fill);

    Texture* getTexture() const { return m_texture.get(); }
    /// The sprite that shows the texture upright in this node.
    Sprite* getSprite() const { return m_sprite.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    /// The renderer render textures draw with: the director's, else the
    /// texture cache's, else the null renderer; never null.
    static Renderer* currentRenderer();

private:
    RefPtr<Texture> m_texture;
    RefPtr<Sprite> m_sprite;
    int m_depth = 0;
};

} // namespace eng
