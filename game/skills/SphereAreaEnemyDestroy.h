#pragma once
// Destroys every ordinary enemy that enters its object's trigger volume (bosses and
// everything else are left alone): the shock bomb's area and the satellite's body.
// The enemy then dies as from a turret's shot and pays its rewards; the run's skill
// manager counts it for the card whose effect the volume is.
#include "engine/core/Engine.h"
#include "game/skills/SkillCardName.h"

namespace quadrant {

class SphereAreaEnemyDestroy : public engine::Component {
public:
    // The card whose effect this volume is; set in the template.
    SkillCardName skill = SkillCardName::ShockBomb;

protected:
    void OnTriggerEnter(engine::Object& other) override;
};

}  // namespace quadrant
