#pragma once
// A pool of instances of one template. Get reuses a returned instance or makes a new
// one; Return switches an instance off and keeps it for reuse. Instances belong to
// the scene that was current when they were made and go with it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class ObjectPool {
public:
    ObjectPool(Engine& engine, Template tmpl) : engine_(engine), template_(std::move(tmpl)) {}

    // Takes an instance, placed and switched on (OnEnable runs after placement).
    Object& Get(const glm::vec3& position, const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    void Return(Object& instance);
    // Returns it after `delay` game seconds (unless it was returned or destroyed first).
    void Return(Object& instance, float delay);
    void ReturnAll();
    // Makes `count` instances ahead of need.
    void Prewarm(int count);

    int ActiveCount() const;
    int InactiveCount() const;
    // Live instances taken and not yet returned, oldest first.
    std::vector<Object*> Active() const;

private:
    struct Slot {
        Ref<Object> object;
        bool inUse = false;
        std::uint64_t generation = 0;  // bumps on each take, so stale timed returns do nothing
    };
    Slot* SlotOf(const Object& o);
    void Prune();

    Engine& engine_;
    Template template_;
    std::vector<Slot> slots_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for timed returns
};

}  // namespace engine
