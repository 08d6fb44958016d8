// The cost of the frame loop itself: an empty scene, and 10,000 components updating.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

// Times the engine's Step with no objects and then with many objects that each carry a turning
// component, so the gap between the results is what the components cost. Both use the same
// options, with console logging off to keep output out of the timings.
engine::EngineOptions Quiet() {
    engine::EngineOptions o;
    o.logToConsole = false;
    return o;
}

void EmptyFrame(benchmark::State& state) {
    engine::Engine e(Quiet());
    for (auto _ : state)
        e.Step(1.0f / 60.0f);
}
BENCHMARK(EmptyFrame);

struct Spinner : engine::Component {
    float angle = 0.0f;
    void OnUpdate() override {
        // With a delta of 1/60 s this adds 1.5 degrees.
        angle += 90.0f * GetEngine().GetTime().DeltaTime();
        GetTransform().SetLocalEulerAngles({0.0f, angle, 0.0f});
    }
};

void ComponentsUpdating(benchmark::State& state) {
    engine::Engine e(Quiet());
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        e.CreateObject("spinner").AddComponent<Spinner>();
    e.Step(1.0f / 60.0f);  // first-active calls
    for (auto _ : state)
        e.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ComponentsUpdating)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
