/*
 * Copies the state of the registered render components into a RenderFrame. Install adds one
 * service per engine together with a hook that advances the trails, so a frame built after that
 * hook has the trails' newest points. BuildFrame reads the components through const pointers and
 * advances nothing itself.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Object.h"
#include "engine/render/FloatingTextSystem.h"

namespace engine {

// One draw from the game's generator seeds the effects' own, so effects keep to a run's
// seed without taking draws from the game afterwards.
RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine), effectRandom_(engine.GetRandom().NextU32()) {}

RenderSystem& RenderSystem::Install(Engine& engine) {
    if (auto* existing = Find(engine))
        return *existing;
    auto& system = engine.AddService(std::make_unique<RenderSystem>(engine));
    Engine* e = &engine;
    // Looks the system up on each run and does nothing when the engine has none.
    engine.AddPhaseHook(FramePhase::AfterLateUpdate, [e] {
        if (auto* s = Find(*e))
            s->AdvanceTrails();
    });
    return system;
}

std::uint64_t RenderSystem::NextEffectSeed() {
    // Drawn in its own statement because the operands of | have no fixed order; a given seed must
    // always put the first draw in the high half.
    const std::uint64_t high = effectRandom_.NextU32();
    return (high << 32u) | effectRandom_.NextU32();
}

Camera* RenderSystem::MainCamera() const {
    const auto& cameras = cameras_.Items();
    for (Camera* c : cameras) {
        if (c->GetObject().Name() == Camera::kMainCameraName)
            return c;
    }
    // The list is ordered, so the front is the camera enabled longest.
    return cameras.empty() ? nullptr : cameras.front();
}

void RenderSystem::AdvanceTrails() {
    for (Trail* t : trails_.Items())
        t->Advance();
}

void RenderSystem::BuildFrame(RenderFrame& out, int width, int height) {
    out.Clear();
    out.width = width;
    out.height = height;
    const Camera* camera = MainCamera();
    out.camera = camera ? camera->ToDraw() : CameraDraw{};
    for (const MeshRenderer* r : meshes_.Items()) {
        // A hidden renderer stays registered and is skipped here.
        if (r->visible)
            out.meshes.push_back(r->ToDraw());
    }
    for (const Light* l : lights_.Items())
        out.lights.push_back(l->ToDraw());
    for (const ParticleEffect* p : particles_.Items())
        p->AppendDraws(out.billboards);
    for (const Trail* t : trails_.Items())
        t->AppendDraw(out.ribbons);
    if (const auto* texts = FloatingTextSystem::Find(engine_))
        texts->CollectDraws(out.worldTexts);
}

}  // namespace engine
