#include "meta/DailyLayer.h"

#include "app/PlaceholderPage.h"
#include "engine/core/Ref.h"

DailyLayer* DailyLayer::create() { return eng::createAutoreleased<DailyLayer>(); }

bool DailyLayer::init() {
    if (!BaseLayer::init()) return false;
    PlaceholderPage::decorate(this, "DailyLayer");
    return true;
}
