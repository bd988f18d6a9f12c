#pragma once

namespace eng {

class Node;
class Renderer;

/// How the director draws a frame with this renderer: the scene (or the
/// transition, which draws the scene it shows), then the colour a fade
/// transition lays over the whole window.
class SceneDrawer final {
public:
    static void drawScene(Renderer& renderer, Node& scene);
    /// Makes the director draw with drawScene.
    static void install();
};

} // namespace eng
