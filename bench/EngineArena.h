#pragma once
// An arena made of engine pieces only, shaped like the game's: a tower with a body
// collider and four detector trigger volumes, and enemies that are objects with a
// sphere collider on their own layer, a model child and a muzzle child. The components
// stand in for the game's behaviours, so benchmarks built on it measure the engine.
#include <cmath>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace bench_arena {

inline constexpr int kEnemyLayer = 8;
inline constexpr int kTowerLayer = 9;
inline constexpr int kDetectorLayer = 10;
inline constexpr float kFlyingHeight = 4.0f;
inline constexpr float kStep = 1.0f / 60.0f;

inline engine::EngineOptions QuietOptions() {
    engine::EngineOptions o;
    o.logToConsole = false;
    return o;
}

// Stands for what an enemy carries that does nothing per frame (renderers, a health bar).
struct Passive : engine::Component {};

// Counts what is inside a detector volume, as the tower's enemy lists do.
struct DetectorCount : engine::Component {
    int inside = 0;
    void OnTriggerEnter(engine::Object& /*other*/) override { ++inside; }
    void OnTriggerExit(engine::Object& /*other*/) override { --inside; }
};

// Where a walker goes next: one step towards the tower at flying height, or back out
// to `restart` once within attack distance, so a long run keeps walking (as enemies keep
// coming in waves) instead of piling up at the tower.
inline glm::vec3 WalkStep(const glm::vec3& position, const glm::vec3& restart, float step) {
    const glm::vec3 goal(0.0f, kFlyingHeight, 0.0f);
    const glm::vec3 delta = goal - position;
    const float remaining = glm::length(delta);
    if (remaining < 6.0f)
        return restart;
    return remaining <= step ? goal : position + delta * (step / remaining);
}

// Walks towards the tower at flying height and faces it, every frame.
struct Walker : engine::Component {
    float speed = 2.0f;
    glm::vec3 start{0.0f};
    void OnUpdate() override {
        engine::Transform& t = GetTransform();
        const float step = speed * GetEngine().GetTime().DeltaTime();
        t.SetPosition(WalkStep(t.Position(), start, step));
        t.LookAt(glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    }
};

// Faces the tower and casts its shot ray at the tower layer, every frame.
struct Shooter : engine::Component {
    engine::Transform* muzzle = nullptr;
    float reach = 6.0f;
    int hits = 0;
    void OnUpdate() override {
        GetTransform().LookAt(glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        engine::RaycastHit hit;
        if (engine::PhysicsWorld::Install(GetEngine())
                .Raycast(muzzle->Position(), muzzle->Forward(), reach, hit,
                         engine::LayerBit(kTowerLayer)))
            ++hits;
    }
};

// The tower at the origin: its body on the tower layer and, on a child group, one
// detector volume per side reaching from just outside the tower to past the spawn
// points.
inline engine::Object& BuildTower(engine::Engine& e) {
    engine::Object& tower = e.CreateObject("Tower");
    tower.SetLayer(kTowerLayer);
    tower.AddComponent<engine::CapsuleCollider>(1.2f, 3.6f, 1).center = {0.0f, 0.7f, 0.0f};
    engine::Object& group = e.CreateObject("EnemyDetectors", &tower);
    for (int side = 0; side < 4; ++side) {
        engine::Object& d = e.CreateObject("Detector", &group);
        d.SetLayer(kDetectorLayer);
        d.GetTransform().SetLocalEulerAngles({0.0f, 45.0f + 90.0f * float(side), 0.0f});
        auto& box = d.AddComponent<engine::BoxCollider>(glm::vec3(9.0f, 6.0f, 18.0f));
        box.isTrigger = true;
        box.center = {0.0f, 3.1f, 10.0f};
        d.AddComponent<DetectorCount>();
    }
    return tower;
}

// An enemy at `at`, facing the tower, with its behaviour component T.
template <class T>
T& BuildEnemy(engine::Engine& e, const glm::vec3& at) {
    engine::Object& root = e.CreateObject("Enemy");
    root.SetLayer(kEnemyLayer);
    root.GetTransform().SetPosition(at);
    root.GetTransform().LookAt(glm::vec3(0.0f));
    T& behaviour = root.AddComponent<T>();
    root.AddComponent<engine::SphereCollider>(0.6f);
    engine::Object& model = e.CreateObject("Model", &root);
    model.AddComponent<Passive>();
    model.AddComponent<Passive>();
    engine::Object& muzzle = e.CreateObject("Muzzle", &root);
    muzzle.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.6f});
    if constexpr (std::is_same_v<T, Shooter>)
        behaviour.muzzle = &muzzle.GetTransform();
    if constexpr (std::is_same_v<T, Walker>)
        behaviour.start = at;
    return behaviour;
}

// Spread evenly around the tower at `radius`, a little jitter in the distance so the
// ring is not a perfect circle; the same for every run.
inline glm::vec3 RingPoint(int i, int count, float radius) {
    const float angle = 6.2831853f * float(i) / float(count);
    const float r = radius + 0.5f * std::sin(float(i) * 12.9898f);
    return {r * std::sin(angle), kFlyingHeight, r * std::cos(angle)};
}

}  // namespace bench_arena
