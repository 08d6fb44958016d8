#pragma once
// Destroys every ordinary enemy that enters its object's trigger volume (bosses and
// everything else are left alone): the shock bomb's area and the satellite's body.
// The enemy then dies as from a turret's shot and pays its rewards.
#include "engine/core/Engine.h"

namespace quadrant {

class SphereAreaEnemyDestroy : public engine::Component {
protected:
    void OnTriggerEnter(engine::Object& other) override;
};

}  // namespace quadrant
