/*
 * Forwards a component's requests to the engine that owns its object, and keeps the enabled flag
 * and its hooks in step.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

Component::~Component() {
    life_->alive = false;
}

Engine& Component::GetEngine() const {
    return object_->GetEngine();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    // Stored before any hook runs. A component not yet created, or on an inactive object, only has
    // the flag changed; Engine::Create and ActivateTree read it later.
    enabled_ = enabled;
    if (!created_ || destroyed_ || !object_->ActiveInHierarchy())
        return;
    Engine& e = GetEngine();
    if (enabled) {
        e.Enable(*this);
    } else {
        e.Disable(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetEngine().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopOwnedBy(this);
}

}  // namespace engine
