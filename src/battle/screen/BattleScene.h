#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

/// The engine scene of a battle page; it holds one `BattleLayer`.
class BattleScene final : public eng::Scene {
public:
    static BattleScene* create() { return eng::createAutoreleased<BattleScene>(); }
};
