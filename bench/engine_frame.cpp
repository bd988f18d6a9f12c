// One frame of the engine core with a battle-sized tree: 84 cell backgrounds with
// six children each (about 600 nodes), every background running a fade loop, an
// eased scale pulse and a timer, plus a tap offered to 84 non-claiming delegates.

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDelegate.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times one director frame over a synthetic tree, built once before the timed loop and torn down
// after it. Each Cell converts an offered touch into its background's space and declines it, so
// the touch can go on to the next delegate. It borrows its node, which the scene's tree must keep
// alive for as long as touches arrive.
class Cell final : public eng::TouchDelegate {
public:
    explicit Cell(eng::Node* node) : m_node(node) {}
    bool ccTouchBegan(const eng::Touch& touch) override {
        // Blocks look at every touch and claim none.
        const eng::Vec2 local = m_node->convertTouchToNodeSpaceAR(touch);
        // A sum of squares is never below zero, so this is false even for a touch at the very
        // centre, yet the result still depends on the conversion.
        return local.x * local.x + local.y * local.y < 0;
    }

private:
    eng::Node* m_node;
};

void BM_BattleSizedFrame(benchmark::State& state) {
    eng::Director& director = eng::Director::shared();
    director.reset();
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(0);
    eng::Node* area = eng::Node::create();
    scene->addChild(area);
    std::vector<std::unique_ptr<Cell>> cells;
    int ticks = 0;
    for (int i = 0; i < 84; ++i) {
        eng::Node* background = eng::Node::create();
        background->setContentSize(eng::Size(80, 100));
        background->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // Twelve columns by seven rows: i = 83 gives column 11, row 6, hence (880, 600) and order
        // 1, while row 0 gets order 7.
        background->setPosition(static_cast<float>(i % 12) * 80, static_cast<float>(i / 12) * 100);
        for (int k = 0; k < 6; ++k) background->addChild(eng::Node::create(), k);
        area->addChild(background, 7 - i / 12);
        // The fade repeats every 0.4 s and the pulse every 0.15 s, 24 and 9 frames.
        background->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::FadeTo::create(0.2f, 60), eng::FadeTo::create(0.2f, 255))));
        background->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::EaseExponentialIn::create(eng::ScaleTo::create(0.1f, 1.1f)), eng::ScaleTo::create(0.05f, 1.0f))));
        background->schedule("prop", [&ticks](float) { ++ticks; }, 3.0f);
        cells.push_back(std::make_unique<Cell>(background));
        // The dispatcher gets a raw pointer; unique_ptr keeps each Cell's address fixed while the
        // vector grows.
        director.getTouchDispatcher().addTargetedDelegate(cells.back().get(), 600 + i, true);
    }
    for (auto _ : state) {
        director.getTouchDispatcher().queueTouch(eng::TouchDispatcher::Phase::Began, eng::Vec2(400, 300));
        director.getTouchDispatcher().queueTouch(eng::TouchDispatcher::Phase::Ended, eng::Vec2(400, 300));
        director.mainLoop(1.0f / 60);
    }
    benchmark::DoNotOptimize(ticks);
    cells.clear();
    director.reset();
}
BENCHMARK(BM_BattleSizedFrame);

} // namespace

BENCHMARK_MAIN();
