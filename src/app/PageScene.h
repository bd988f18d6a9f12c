#pragma once

#include "app/PageIds.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

/// The engine scene of one page. It adds nothing to the engine's scene: each
/// page kind has its own type only so a page can be told apart in the stack.
template <int PageId>
class PageScene final : public eng::Scene {
public:
    static PageScene* create() { return eng::createAutoreleased<PageScene>(); }
    static constexpr int kPageId = PageId;
};

using LoadingScene = PageScene<LoadingPage>;
using DailyScene = PageScene<DailyPage>;
using MainScene = PageScene<MainPage>;
using MainPropScene = PageScene<MainPropPage>;
using ExchangeScene = PageScene<ExchangePage>;
using GameOverScene = PageScene<GameOverPage>;
using GateScene = PageScene<GatePage>;
using GatePropScene = PageScene<GatePropPage>;
using GateGameOverScene = PageScene<GateGameOverPage>;
using GateHardScene = PageScene<GateHardPage>;
