#include "game/arena/HeadAim.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"

namespace quadrant {
namespace {

// The head turns exactly as a look-at tween started on every aimed frame would turn it
// (the motion the turrets have always had): two heads on turning parents, one driven by
// tweens, one by HeadAim, with aims that jump, pauses in the aiming, a paused clock and
// a changing time scale, must point the same way bit for bit on every frame.
TEST(HeadAim, TurnsLikeALookAtTweenStartedEveryAimedFrame) {
    engine::Engine e(engine::EngineOptions{.seed = 7, .logToConsole = false});
    engine::Object& tweenBase = e.CreateObject("TweenBase");
    engine::Object& aimBase = e.CreateObject("AimBase");
    engine::Object& tweenHead = e.CreateObject("TweenHead", &tweenBase);
    engine::Object& aimHead = e.CreateObject("AimHead", &aimBase);
    for (engine::Object* head : {&tweenHead, &aimHead})
        head->GetTransform().SetLocalPosition({0.0f, 0.3f, 0.5f});
    HeadAim aim(0.2f);
    engine::Random random(11);
    glm::vec3 target(3.0f, 0.0f, 5.0f);
    for (int frame = 0; frame < 600; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (frame % 37 == 0)
            target = {random.Range(-8.0f, 8.0f), 0.3f, random.Range(-8.0f, 8.0f)};
        if (frame == 200)
            e.GetTime().SetTimeScale(0.0f);
        if (frame == 220)
            e.GetTime().SetTimeScale(1.7f);
        const bool aiming = frame % 50 < 40;               // now and then nobody to aim at
        const int aimsThisFrame = frame % 7 == 3 ? 2 : 1;  // twice when the turret also fires
        if (aiming) {
            for (int i = 0; i < aimsThisFrame; ++i) {
                e.Tweens().LookAt(tweenHead, target, 0.2f);
                aim.Aim(target, e.GetTime().FrameCount());
            }
        }
        // Both bases turn the same way; the tween pass has run when HeadAim advances.
        const glm::vec3 yaw(0.0f, 0.5f * static_cast<float>(frame), 0.0f);
        tweenBase.GetTransform().SetLocalEulerAngles(yaw);
        aimBase.GetTransform().SetLocalEulerAngles(yaw);
        e.Step(1.0f / 60.0f);
        aim.Advance(aimHead.GetTransform(), e.GetTime().DeltaTime(), e.GetTime().FrameCount());
        const glm::quat a = tweenHead.GetTransform().Rotation();
        const glm::quat b = aimHead.GetTransform().Rotation();
        ASSERT_EQ(a.x, b.x);
        ASSERT_EQ(a.y, b.y);
        ASSERT_EQ(a.z, b.z);
        ASSERT_EQ(a.w, b.w);
    }
}

}  // namespace
}  // namespace quadrant
