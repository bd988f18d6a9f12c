#include "meta/ExchangeLayer.h"

#include "app/PlaceholderPage.h"
#include "engine/core/Ref.h"

ExchangeLayer* ExchangeLayer::create() { return eng::createAutoreleased<ExchangeLayer>(); }

bool ExchangeLayer::init() {
    if (!BaseLayer::init()) return false;
    PlaceholderPage::decorate(this, "ExchangeLayer");
    return true;
}
