#include "app/MainLayer.h"

#include "app/PlaceholderPage.h"
#include "engine/core/Ref.h"

MainLayer* MainLayer::create() { return eng::createAutoreleased<MainLayer>(); }

bool MainLayer::init() {
    if (!BaseLayer::init()) return false;
    PlaceholderPage::decorate(this, "MainLayer");
    return true;
}
