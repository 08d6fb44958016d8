/*
 * Times the satellite's life, then hides its meshes, stops its orbit, plays the effect and removes
 * it after a delay.
 */
#include "game/skills/CircularSkill.h"

#include "game/audio/SoundManager.h"
#include "game/skills/CircularMotion.h"

namespace quadrant {

void CircularSkill::OnStart() {
    SoundManager::PlaySound(SoundManager::Sound::Satallite);
}

void CircularSkill::OnUpdate() {
    _timer += GetEngine().GetTime().DeltaTime();
    if (_timer - kApproachAllowance >= _lifeTime) {
        // Restarts the count, so the following frames do not break it up again while removal is
        // pending.
        _timer = 0.0f;
        BreakUp();
    }
}

void CircularSkill::BreakUp() {
    _brokenUp = true;
    for (const auto& mesh : _meshs) {
        if (mesh)
            mesh->SetActive(false);
    }
    // Zero speed freezes the orbit angle, holding the satellite in place under its effect.
    if (auto* motion = GetObject().GetComponent<CircularMotion>())
        motion->SetSpeed(0.0f);
    engine::Engine& e = GetEngine();
    if (_destroyParticle) {
        engine::Object& fx = e.Instantiate(_destroyParticle);
        fx.SetParent(&GetObject(), false);
    }
    e.Destroy(GetObject(), kRemoveDelay);
}

}  // namespace quadrant
