#pragma once

namespace eng {
class Node;
}

/// A widget's click call-back: a member function of the target node, given the
/// clicked widget. Build one with `clickHandler(&MainLayer::onStartClicked)`.
using ClickHandler = void (eng::Node::*)(eng::Node* sender);
/// The same with the data pointer given at registration.
using ClickDataHandler = void (eng::Node::*)(eng::Node* sender, void* data);

template <class T>
ClickHandler clickHandler(void (T::*handler)(eng::Node*)) {
    return static_cast<ClickHandler>(handler);
}

template <class T>
ClickDataHandler clickDataHandler(void (T::*handler)(eng::Node*, void*)) {
    return static_cast<ClickDataHandler>(handler);
}
