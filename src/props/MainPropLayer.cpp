#include "props/MainPropLayer.h"

#include "app/PlaceholderPage.h"
#include "engine/core/Ref.h"

MainPropLayer* MainPropLayer::create() { return eng::createAutoreleased<MainPropLayer>(); }

bool MainPropLayer::init() {
    if (!BaseLayer::init()) return false;
    PlaceholderPage::decorate(this, "MainPropLayer");
    return true;
}
