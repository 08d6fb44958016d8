#pragma once
// Gathers what a frame draws into a RenderFrame. The render components register
// themselves here while they are active and enabled, so building a frame walks only
// what is drawn, never the whole scene.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SlotList.h"
#include "engine/render/Trail.h"

namespace engine {

class RenderSystem final : public Service {
public:
    explicit RenderSystem(Engine& engine);

    // The engine's render system, made on the first call (the render components call
    // it too, so the order of installation does not matter).
    static RenderSystem& Install(Engine& engine);
    static RenderSystem* Find(Engine& engine) { return engine.GetService<RenderSystem>(); }

    // Camera (Camera::Main, or a default view), meshes, lights, particles, trails and
    // floating texts: the 3D part of a frame (the user interface gathers its own).
    void BuildFrame(RenderFrame& out, int width, int height);

    // The enabled camera on the object named "Main Camera", else the first enabled.
    Camera* MainCamera() const;
    const std::vector<Camera*>& Cameras() const { return cameras_.Items(); }
    std::size_t MeshRendererCount() const { return meshes_.Size(); }

    // A seed for one particle effect, from the system's own generator.
    std::uint64_t NextEffectSeed();
    void SeedEffects(std::uint64_t seed) { effectRandom_.Seed(seed); }

    // Registration, by the components' OnEnable and OnDisable.
    void Add(MeshRenderer& r) { meshes_.Add(r); }
    void Remove(MeshRenderer& r) { meshes_.Remove(r); }
    void Add(Light& l) { lights_.Add(l); }
    void Remove(Light& l) { lights_.Remove(l); }
    void Add(Camera& c) { cameras_.Add(c); }
    void Remove(Camera& c) { cameras_.Remove(c); }
    void Add(ParticleEffect& p) { particles_.Add(p); }
    void Remove(ParticleEffect& p) { particles_.Remove(p); }
    void Add(Trail& t) { trails_.Add(t); }
    void Remove(Trail& t) { trails_.Remove(t); }

private:
    void AdvanceTrails();

    Engine& engine_;
    Random effectRandom_;
    SlotList<MeshRenderer> meshes_;
    SlotList<Light> lights_{true};
    SlotList<Camera> cameras_{true};
    SlotList<ParticleEffect> particles_;
    SlotList<Trail> trails_;
};

}  // namespace engine
