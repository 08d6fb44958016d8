/*
 * Sends the rocket up with a tween and, when that completes, spawns the burst's effects, plays the
 * sound and schedules the removal.
 */
#include "game/skills/Rocket.h"

#include "engine/core/Tween.h"
#include "game/audio/SoundManager.h"

namespace quadrant {

void Rocket::Move() {
    // The tween may finish after the rocket is gone; the Ref then tests false and Patlat is not
    // called.
    engine::Ref<Rocket> self(this);
    GetEngine().Tweens().MoveAxis(GetObject(), 1, kBurstHeight, kRiseSeconds).OnComplete([self] {
        if (self)
            self->Patlat();
    });
}

void Rocket::Patlat() {
    engine::Engine& e = GetEngine();
    const glm::vec3 at = GetTransform().Position();
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    if (_destroyParticle)
        e.Instantiate(_destroyParticle, at + glm::vec3(0.0f, kExplosionRaise, 0.0f), none);
    if (_enemyAreaKillTemplate)
        e.Instantiate(_enemyAreaKillTemplate, at, none);
    SoundManager::PlaySound(SoundManager::Sound::ShockBomb);
    e.Destroy(GetObject(), kRemoveDelay);
}

}  // namespace quadrant
