#include "props/GatePropLayer.h"

#include "app/PlaceholderPage.h"
#include "engine/core/Ref.h"

GatePropLayer* GatePropLayer::create() { return eng::createAutoreleased<GatePropLayer>(); }

bool GatePropLayer::init() {
    if (!BaseLayer::init()) return false;
    PlaceholderPage::decorate(this, "GatePropLayer");
    return true;
}
