#pragma once
// Tweens: move, rotate, scale, shake objects and animate numbers over a duration, with
// an ease and start/completion callbacks. They follow the time scale unless told
// otherwise, begin advancing in the frame after they were made, and end silently when
// their target object (or owner) is destroyed.
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Engine;
class Object;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    OutElastic,
    OutBounce,
};
// The ease of a tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

struct TweenState;

// A handle to a running tween; it outlives the tween harmlessly.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}

    bool IsActive() const;
    // Stops it; with complete the target jumps to the end and OnComplete runs.
    void Kill(bool complete = false);
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnStart(std::function<void()> f);
    Tween& OnComplete(std::function<void()> f);
    // Ends with `owner` (anything with Life(): object or component) as well.
    template <class Owner>
    Tween& SetOwner(Owner& owner) {
        return SetOwnerLife(owner.Life());
    }
    Tween& SetOwnerLife(const std::shared_ptr<LifeToken>& life);

private:
    std::weak_ptr<TweenState> state_;
};

class TweenManager {
public:
    explicit TweenManager(Engine& engine) : engine_(engine) {}

    Tween Move(Object& target, const glm::vec3& to, float duration);
    // One world axis: 0 = x, 1 = y, 2 = z.
    Tween MoveAxis(Object& target, int axis, float to, float duration);
    Tween LocalMove(Object& target, const glm::vec3& to, float duration);
    Tween LocalMoveAxis(Object& target, int axis, float to, float duration);
    // To world Euler angles in degrees, the short way round.
    Tween Rotate(Object& target, const glm::vec3& eulerTo, float duration);
    Tween LocalRotate(Object& target, const glm::vec3& eulerTo, float duration);
    Tween LookAt(Object& target, const glm::vec3& point, float duration);
    Tween Scale(Object& target, const glm::vec3& to, float duration);
    // Shakes the local position around where it was, ending back there.
    Tween ShakePosition(Object& target, float duration, float strength, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
    Tween ShakeRotation(Object& target, float duration, float strengthDegrees, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
    // Animates a number from `from` to `to`, handing each value to `setter`.
    Tween Float(float from, float to, float duration, std::function<void(float)> setter);

    void KillTweensOf(const Object& target, bool complete = false);
    void KillAll();
    std::size_t ActiveCount() const;

    // The tween phase of a frame.
    void Advance();

private:
    Tween Add(Object* target, float duration, std::function<void()> init,
              std::function<void(float)> apply);
    void Finish(TweenState& s);
    Tween Shake(Object& target, float duration, float strength, int vibrato, float randomness,
                bool fadeOut, std::function<void()> capture,
                std::function<void(const glm::vec3&)> place);

    Engine& engine_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
