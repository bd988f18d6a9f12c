#pragma once

#include <string>

namespace eng {
class Node;
}
class BaseSprite;

/// The look the main screen's two panels share: the panel picture (the panel
/// takes its size), its border, and a title picture centred 62 points below the top.
class MainPanelFrame final {
public:
    static constexpr int kBgZ = 0;
    static constexpr int kContentZ = 2;
    static constexpr int kTitleZ = 3;
    static constexpr int kTitleTag = 62;
    static constexpr float kTitleFromTop = 62;

    MainPanelFrame() = delete;
    /// Builds the frame into `panel` and answers the background (null when the picture is missing).
    static BaseSprite* build(eng::Node* panel, const std::string& titleFrame);
    /// Shows another title picture.
    static void setTitle(eng::Node* panel, const std::string& titleFrame);
};
