#pragma once

namespace eng {
class Node;
}

/// The look of a page whose screen is still to come: a plain backdrop with
/// the page's name, so a run that reaches it shows where it is.
class PlaceholderPage final {
public:
    PlaceholderPage() = delete;
    static void decorate(eng::Node* layer, const char* name);
};
