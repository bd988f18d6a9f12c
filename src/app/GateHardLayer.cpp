#include "app/GateHardLayer.h"

#include "app/PlaceholderPage.h"
#include "engine/core/Ref.h"

GateHardLayer* GateHardLayer::create() { return eng::createAutoreleased<GateHardLayer>(); }

bool GateHardLayer::init() {
    if (!BaseLayer::init()) return false;
    PlaceholderPage::decorate(this, "GateHardLayer");
    return true;
}
