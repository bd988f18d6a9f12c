#include "app/GameOverLayer.h"

#include "app/PlaceholderPage.h"
#include "engine/core/Ref.h"

GameOverLayer* GameOverLayer::create() { return eng::createAutoreleased<GameOverLayer>(); }

bool GameOverLayer::init() {
    if (!BaseLayer::init()) return false;
    PlaceholderPage::decorate(this, "GameOverLayer");
    return true;
}
