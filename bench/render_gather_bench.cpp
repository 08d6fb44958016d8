// Cost of gathering a frame: BuildFrame over a scene of 5,000 mesh renderers, a third
// of them children of moving parents (as turrets on a tower, enemies with parts).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

// Times the gathering of a frame on its own, without stepping the engine or drawing. The scene,
// with its camera, light and renderers, is made once before the loop, and the same frame object is
// handed to each BuildFrame call, so storage it already holds can be reused.
void BuildScene(engine::Engine& e, int renderers) {
    auto material = std::make_shared<engine::Material>("Enemy", glm::vec4(0.8f, 0.2f, 0.2f, 1.0f));
    engine::Object& cam = e.CreateObject("Main Camera");
    cam.GetTransform().SetPosition({0, 20, -20});
    cam.GetTransform().LookAt({0, 0, 0});
    cam.AddComponent<engine::Camera>();
    e.CreateObject("Sun").AddComponent<engine::Light>(engine::LightKind::Directional);
    engine::Object* parent = nullptr;
    for (int i = 0; i < renderers; ++i) {
        // Indices 0, 3, 6 and so on become roots, and the two after each become its children.
        const bool child = parent && i % 3 != 0;
        engine::Object& o = e.CreateObject("part", child ? parent : nullptr);
        // The position is local, so a child's is added to its parent's.
        o.GetTransform().SetLocalPosition(
            {static_cast<float>(i % 100) - 50.0f, 0.0f, static_cast<float>(i / 100) - 25.0f});
        auto& r = o.AddComponent<engine::MeshRenderer>(engine::MeshKind::Capsule, material);
        // All renderers share one material; one in seven also carries its own colour, so the
        // gather meets both cases.
        if (i % 7 == 0)
            r.SetColor("_BaseColor", glm::vec4(0, 1, 0, 1));
        if (!child)
            parent = &o;
    }
}

void BM_BuildFrame(benchmark::State& state) {
    engine::EngineOptions options;
    options.logToConsole = false;
    engine::Engine e(options);
    BuildScene(e, static_cast<int>(state.range(0)));
    engine::RenderSystem& rs = engine::RenderSystem::Install(e);
    engine::RenderFrame frame;
    for (auto _ : state) {
        rs.BuildFrame(frame, 720, 1280);
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
