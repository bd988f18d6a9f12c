#include "app/GateGameOverLayer.h"

#include "app/PlaceholderPage.h"
#include "engine/core/Ref.h"

GateGameOverLayer* GateGameOverLayer::create() { return eng::createAutoreleased<GateGameOverLayer>(); }

bool GateGameOverLayer::init() {
    if (!BaseLayer::init()) return false;
    PlaceholderPage::decorate(this, "GateGameOverLayer");
    return true;
}
