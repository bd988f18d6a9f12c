#include "app/GateLayer.h"

#include "app/PlaceholderPage.h"
#include "engine/core/Ref.h"

GateLayer* GateLayer::create() { return eng::createAutoreleased<GateLayer>(); }

bool GateLayer::init() {
    if (!BaseLayer::init()) return false;
    PlaceholderPage::decorate(this, "GateLayer");
    return true;
}
