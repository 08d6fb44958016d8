#pragma once
// Physics queries over the enabled colliders: ray casts against a layer mask and
// trigger enter/exit notices, run in the engine's Physics phase.
//
// World shapes are taken from the transforms once per frame, in Step (and when a
// collider is enabled), and only for colliders whose transform chain, settings, layer or
// trigger flag changed. Queries made later in the frame see the colliders where they
// were then, so everything cast against in one frame is seen at the same moment;
// SyncTransforms() re-reads them at once where that matters. Layers are the exception:
// a query always goes by the layers objects are on at that moment.
//
// Colliders are kept per layer, so a query never looks at the colliders of layers its
// mask leaves out; a mask that selects only a few colliders tests them one by one.
// Trigger pairs are found again only for colliders that moved or came in since the
// last Step; the pairs of everything else stand. Each collider keeps the ones it
// overlaps. A sphere that is no trigger, among a few triggers, also keeps a clearance:
// how far its centre may go before any trigger's answer could change (its distance to
// each trigger's surface against its radius, less a tolerance well above rounding).
// Until it has gone that far, with its radius and the triggers as they were, it is not
// tested again, so a crowd walking through a few large trigger volumes costs a
// distance check per sphere; the answers are the same as testing every frame.
//
// Trigger notices go per pair of colliders, once when the pair starts overlapping and
// once when it stops, to the components of both objects (the trigger's object first).
// A pair whose collider leaves the world (switched off, pooled, destroyed) just ends,
// without a notice. Notices come in a fixed order (by collider registration), so runs
// repeat exactly.
#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

struct RaycastHit {
    Object* object = nullptr;
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld : public Service {
public:
    // The engine's physics world, made on first call (colliders call it too).
    static PhysicsWorld& Install(Engine& engine);
    static PhysicsWorld* Find(Engine& engine) { return engine.GetService<PhysicsWorld>(); }

    // The nearest hit along the ray within maxDistance (a hit exactly at maxDistance
    // counts) on a layer in `mask`. Triggers are skipped unless hitTriggers. direction
    // need not be unit length (zero length hits nothing). A ray starting inside a
    // collider does not hit that collider. On a miss, hit is reset and false returned.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit& hit, LayerMask mask = kAllLayers, bool hitTriggers = false);
    // Replaces out with every collider overlapping (or touching) `shape` on a layer in
    // `mask`, in registration order.
    void OverlapShape(const Shape& shape, std::vector<Collider*>& out, LayerMask mask = kAllLayers,
                      bool includeTriggers = true);

    // The Physics phase: refresh moved colliders, then raise trigger enter/exit.
    void Step();
    // Re-reads every collider's world shape now, without trigger notices.
    void SyncTransforms();

    std::size_t ColliderCount() const;

    // Registration, by the colliders' OnEnable and OnDisable. Adding a registered
    // collider or removing an unregistered one does nothing.
    void Add(Collider& c);
    void Remove(Collider& c);

private:
    explicit PhysicsWorld(Engine& engine);
    struct Impl;
    Engine& engine_;
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
