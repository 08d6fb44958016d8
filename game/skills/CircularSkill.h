#pragma once
// The satellite's life: it announces itself with the Satallite sound, and 15 seconds
// after it was made (its 10-second life plus the 5 of its climb and approach) it breaks
// up: its parts vanish, it stops where it is, its break-up effect plays, and it is gone
// one second later.
#include <vector>

#include "engine/core/Engine.h"

namespace quadrant {

class CircularSkill : public engine::Component {
public:
    static constexpr float kApproachAllowance = 5.0f;
    static constexpr float kRemoveDelay = 1.0f;

    float _lifeTime = 10.0f;
    std::vector<engine::Ref<engine::Object>> _meshs;  // the visible parts
    engine::Template _destroyParticle;

    bool IsBrokenUp() const { return _brokenUp; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void BreakUp();

    float _timer = 0.0f;
    bool _brokenUp = false;
};

}  // namespace quadrant
