#include "battle/screen/BattleLinkLine.h"

BattleLinkLine* BattleLinkLine::create()
{
    return eng::createAutoreleased<BattleLinkLine>();
}

void BattleLinkLine::runLinkEffect()
{
    // Six bloom steps of 0.05 s, then the line is gone.
    scheduleOnce("bloom", [this](float) { removeFromParent(); }, 0.3f);
}
