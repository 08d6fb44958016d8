/*
 * Animates transforms and plain numbers by feeding an eased progress value to a stored closure as
 * frames pass. The factory methods build an init closure that reads the start value and an apply
 * closure that writes the blended one, and Add puts both into a shared TweenState. The manager's
 * list owns that state, while Tween handles hold it weakly, so configuring or killing through a
 * handle does nothing once the state is gone. Advance runs the delay, init, onStart, apply,
 * looping and completion in that order, then drops dead states.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/core/Engine.h"

namespace engine {

// State shared by the manager and the handles. Once Alive turns false through the killed flag,
// nothing here revives it, and the next Advance removes the entry.
struct TweenState {
    Ref<Object> target;
    // Tells a tween that never had a target, such as one from Float, from one whose target has
    // gone; both have an empty ref.
    bool hasTarget = false;
    bool hasOwner = false;
    std::weak_ptr<LifeToken> owner;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;  // within the current loop, after the delay
    // Counts down to zero before init runs, so the start value is read after the delay and not at
    // creation.
    float delayLeft = 0.0f;
    Ease ease = kDefaultEase;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool started = false;
    bool killed = false;
    std::int64_t createdFrame = 0;
    // Runs at most once, before the first apply; may be empty when there is no start value to
    // read.
    std::function<void()> init;
    // Receives the eased value, which can leave the range 0 to 1 with the Back and Elastic eases.
    std::function<void(float)> apply;
    std::function<void()> onStart;
    std::function<void()> onComplete;

    bool Alive() const {
        if (killed)
            return false;
        if (hasTarget && !target)
            return false;
        if (hasOwner) {
            // A token that has expired and one that still exists but is marked not alive both end
            // the tween.
            auto l = owner.lock();
            if (!l || !l->alive)
                return false;
        }
        return true;
    }
};

float EaseValue(Ease ease, float t) {
    // Only the input is clamped; the result may still overshoot.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // Two half curves that meet at 0.5: both formulas give 0.5 there, and t = 0.75 gives 1
            // - 0.25 / 2 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InBack: {
            const float c1 = 1.70158f;
            // Dips below zero before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088.
            return (c1 + 1.0f) * t * t * t - c1 * t * t;
        }
        case Ease::OutBack: {
            const float c1 = 1.70158f;
            const float c3 = c1 + 1.0f;
            // Mirror of InBack, passing the goal before settling: t = 0.5 gives about 1.088.
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        }
        case Ease::OutElastic: {
            // The formula does not land exactly on 1: at t = 1 it yields 1 + 0.5 / 1024, so the
            // ends are returned directly.
            if (t == 0.0f || t == 1.0f)
                return t;
            const float c4 = (2.0f * pi) / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::OutBounce: {
            const float n1 = 7.5625f;
            const float d1 = 2.75f;
            // Four parabolas joined at height 1. Shifting t centres a later one on its low point,
            // so the second touches 0.75 at t = 1.5 / 2.75, and the last reaches 0.015625 +
            // 0.984375 = 1 at t = 1.
            if (t < 1.0f / d1)
                return n1 * t * t;
            if (t < 2.0f / d1) {
                t -= 1.5f / d1;
                return n1 * t * t + 0.75f;
            }
            if (t < 2.5f / d1) {
                t -= 2.25f / d1;
                return n1 * t * t + 0.9375f;
            }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
    }
    return t;
}

bool Tween::IsActive() const {
    auto s = state_.lock();
    return s && s->Alive();
}

void Tween::Kill(bool complete) {
    // The locked pointer keeps the state in existence while the callbacks below run.
    auto s = state_.lock();
    if (!s || !s->Alive())
        return;
    if (complete) {
        // A tween killed before its first step has captured nothing yet. LookAt would lack its
        // goal and a shake its way points, so init must come before apply.
        if (!s->started && s->init)
            s->init();
        s->apply(EaseValue(s->ease, 1.0f));
        // Set before the callback, so that onComplete sees an inactive tween and a nested Kill
        // returns at once instead of completing again.
        s->killed = true;
        if (s->onComplete)
            s->onComplete();
    }
    s->killed = true;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = state_.lock())
        s->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Restarts the countdown, so calling this on a tween that is already moving pauses it for that
    // long.
    if (auto s = state_.lock())
        s->delay = s->delayLeft = seconds;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = state_.lock()) {
        s->loops = loops;
        s->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto s = state_.lock())
        s->unscaled = unscaled;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> f) {
    if (auto s = state_.lock())
        s->onStart = std::move(f);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    if (auto s = state_.lock())
        s->onComplete = std::move(f);
    return *this;
}
Tween& Tween::SetOwnerLife(const std::shared_ptr<LifeToken>& life) {
    if (auto s = state_.lock()) {
        // Held weakly, so the tween does not prolong the owner's life. A null token counts as an
        // owner already gone and ends the tween.
        s->hasOwner = true;
        s->owner = life;
    }
    return *this;
}

Tween TweenManager::Add(Object* target, float duration, std::function<void()> init,
                        std::function<void(float)> apply) {
    auto s = std::make_shared<TweenState>();
    if (target) {
        s->target = Ref<Object>(*target);
        s->hasTarget = true;
    }
    s->duration = std::max(0.0f, duration);
    s->init = std::move(init);
    s->apply = std::move(apply);
    // Advance skips a tween during the frame recorded here, which leaves the caller time to chain
    // setters before the first step.
    s->createdFrame = engine_.GetTime().FrameCount();
    tweens_.push_back(s);
    return Tween(s);
}

Tween TweenManager::Move(Object& target, const glm::vec3& to, float duration) {
    // Init and apply are separate closures, so the start value lives in shared storage that one
    // fills and the other reads. The other factories do the same.
    auto from = std::make_shared<glm::vec3>();
    // A raw pointer that relies on the transform lasting as long as the target; Advance and Kill
    // check Alive before they run the closures.
    Transform* t = &target.GetTransform();
    return Add(
        &target, duration, [t, from] { *from = t->Position(); },
        [t, from, to](float e) { t->SetPosition(glm::mix(*from, to, e)); });
}

Tween TweenManager::MoveAxis(Object& target, int axis, float to, float duration) {
    auto from = std::make_shared<float>();
    Transform* t = &target.GetTransform();
    // Out-of-range axes are pulled to the nearest valid one, so 3 becomes 2 and indexing stays
    // within the vector.
    axis = std::clamp(axis, 0, 2);
    return Add(
        &target, duration, [t, from, axis] { *from = t->Position()[axis]; },
        [t, from, to, axis](float e) {
            // Reads the current position at each step and replaces one component, so tweens on
            // different axes of one object can run together.
            glm::vec3 p = t->Position();
            p[axis] = *from + (to - *from) * e;
            t->SetPosition(p);
        });
}

Tween TweenManager::LocalMove(Object& target, const glm::vec3& to, float duration) {
    auto from = std::make_shared<glm::vec3>();
    Transform* t = &target.GetTransform();
    return Add(
        &target, duration, [t, from] { *from = t->LocalPosition(); },
        [t, from, to](float e) { t->SetLocalPosition(glm::mix(*from, to, e)); });
}

Tween TweenManager::LocalMoveAxis(Object& target, int axis, float to, float duration) {
    auto from = std::make_shared<float>();
    Transform* t = &target.GetTransform();
    axis = std::clamp(axis, 0, 2);
    return Add(
        &target, duration, [t, from, axis] { *from = t->LocalPosition()[axis]; },
        [t, from, to, axis](float e) {
            // As in MoveAxis, the other two components are read afresh so that concurrent changes
            // to them survive.
            glm::vec3 p = t->LocalPosition();
            p[axis] = *from + (to - *from) * e;
            t->SetLocalPosition(p);
        });
}

Tween TweenManager::Rotate(Object& target, const glm::vec3& eulerTo, float duration) {
    auto from = std::make_shared<glm::quat>();
    // Blending quaternions takes the shorter arc: going from 0 to 350 degrees about one axis turns
    // 10 degrees backwards.
    const glm::quat to = Transform::EulerToQuat(eulerTo);
    Transform* t = &target.GetTransform();
    return Add(
        &target, duration, [t, from] { *from = t->Rotation(); },
        [t, from, to](float e) { t->SetRotation(glm::slerp(*from, to, e)); });
}

Tween TweenManager::LocalRotate(Object& target, const glm::vec3& eulerTo, float duration) {
    auto from = std::make_shared<glm::quat>();
    const glm::quat to = Transform::EulerToQuat(eulerTo);
    Transform* t = &target.GetTransform();
    return Add(
        &target, duration, [t, from] { *from = t->LocalRotation(); },
        [t, from, to](float e) { t->SetLocalRotation(glm::slerp(*from, to, e)); });
}

Tween TweenManager::LookAt(Object& target, const glm::vec3& point, float duration) {
    auto from = std::make_shared<glm::quat>();
    // The goal is also worked out in init, because it depends on where the target stands when the
    // tween starts. Movement after that does not change it.
    auto to = std::make_shared<glm::quat>();
    Transform* t = &target.GetTransform();
    return Add(
        &target, duration,
        [t, from, to, point] {
            *from = t->Rotation();
            // A point practically at the target's own position gives no direction, so the goal
            // becomes the start rotation and nothing turns.
            const glm::vec3 dir = point - t->Position();
            *to = glm::length(dir) > 1e-6f ? Transform::LookRotation(dir) : *from;
        },
        [t, from, to](float e) { t->SetRotation(glm::slerp(*from, *to, e)); });
}

// An overshooting ease carries past the goal: shrinking from 1 to 0 with OutBack is at about
// -0.088 halfway through.
Tween TweenManager::Scale(Object& target, const glm::vec3& to, float duration) {
    auto from = std::make_shared<glm::vec3>();
    Transform* t = &target.GetTransform();
    return Add(
        &target, duration, [t, from] { *from = t->LocalScale(); },
        [t, from, to](float e) { t->SetLocalScale(glm::mix(*from, to, e)); });
}

namespace {

// Way points of a shake: `count` offsets, each turned at most `randomness` degrees
// away from the reverse of the previous one, shrinking towards the end when fading.
std::vector<glm::vec3> ShakePoints(Random& rng, int count, float strength, float randomness,
                                   bool fadeOut) {
    std::vector<glm::vec3> points;
    glm::vec3 dir = rng.OnUnitSphere();
    for (int i = 0; i < count; ++i) {
        // With a count of 4 the factors are 1, 0.75, 0.5 and 0.25.
        const float fade =
            fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        glm::vec3 candidate = rng.OnUnitSphere();
        // The angle limit as a cosine: 90 degrees gives 0, accepting the half space opposite the
        // last direction, while 180 gives -1 and accepts everything.
        const float maxCos = std::cos(glm::radians(std::clamp(randomness, 0.0f, 180.0f)));
        // Retries blend a random direction evenly with the exact reverse, which roughly halves its
        // angle. After eight tries the last candidate is taken even if still outside a narrow
        // limit.
        for (int tries = 0; tries < 8 && glm::dot(candidate, -dir) < maxCos; ++tries) {
            // The tiny offset keeps the sum from being zero, which could not be normalized, when
            // the two directions cancel out.
            candidate = glm::normalize(glm::mix(-dir, rng.OnUnitSphere(), 0.5f) + glm::vec3(1e-4f));
        }
        dir = candidate;
        points.push_back(dir * strength * fade);
    }
    points.push_back(glm::vec3(0.0f));  // ends where it began
    return points;
}

glm::vec3 SamplePoints(const std::vector<glm::vec3>& pts, float t) {
    // With 5 points, t = 0.5 gives f = 2.5, hence index 2 and a spot midway between points 1 and
    // 2. The list must not be empty.
    const float f = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(pts.size());
    const auto i = static_cast<std::size_t>(f);
    // Reached at t = 1, where f equals the size; the last point is the zero offset, so the shake
    // ends at rest.
    if (i >= pts.size())
        return pts.back();
    // Segment i runs from way point i-1 (the origin for the first) to way point i.
    const glm::vec3 a = i == 0 ? glm::vec3(0.0f) : pts[i - 1];
    return glm::mix(a, pts[i], f - static_cast<float>(i));
}

}  // namespace

// A shake samples way points around where the target was when the tween started;
// `capture` records that rest state and `place` applies rest + offset.
Tween TweenManager::Shake(Object& target, float duration, float strength, int vibrato,
                          float randomness, bool fadeOut, std::function<void()> capture,
                          std::function<void(const glm::vec3&)> place) {
    auto pts = std::make_shared<std::vector<glm::vec3>>();
    Random* rng = &engine_.GetRandom();
    // Vibrato is way points per second: 10 over 0.5 seconds makes 5. At least one is kept, so very
    // short shakes still move.
    const int count =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    auto tw = Add(
        &target, duration,
        [capture = std::move(capture), pts, rng, count, strength, randomness, fadeOut] {
            capture();
            *pts = ShakePoints(*rng, count, strength, randomness, fadeOut);
        },
        [pts, place = std::move(place)](float e) { place(SamplePoints(*pts, e)); });
    // Way points are spaced evenly in time; the default ease would crowd them towards the start.
    // Callers can still override this on the returned handle.
    tw.SetEase(Ease::Linear);
    return tw;
}

Tween TweenManager::ShakePosition(Object& target, float duration, float strength, int vibrato,
                                  float randomness, bool fadeOut) {
    auto origin = std::make_shared<glm::vec3>();
    Transform* t = &target.GetTransform();
    return Shake(
        target, duration, strength, vibrato, randomness, fadeOut,
        [t, origin] { *origin = t->LocalPosition(); },
        [t, origin](const glm::vec3& offset) { t->SetLocalPosition(*origin + offset); });
}

Tween TweenManager::ShakeRotation(Object& target, float duration, float strengthDegrees,
                                  int vibrato, float randomness, bool fadeOut) {
    auto origin = std::make_shared<glm::quat>();
    Transform* t = &target.GetTransform();
    return Shake(
        target, duration, strengthDegrees, vibrato, randomness, fadeOut,
        [t, origin] { *origin = t->LocalRotation(); },
        [t, origin](const glm::vec3& degrees) {
            // Multiplying on the right applies the offset in the object's own rest axes, and a
            // zero offset gives back the rest rotation.
            t->SetLocalRotation(*origin * Transform::EulerToQuat(degrees));
        });
}

// Without a target, only completion, a kill or an owner set on the handle ends this tween. The
// start value is already known, so there is no init.
Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> setter) {
    return Add(nullptr, duration, nullptr,
               [from, to, setter = std::move(setter)](float e) { setter(from + (to - from) * e); });
}

void TweenManager::KillTweensOf(const Object& target, bool complete) {
    for (auto& s : tweens_) {
        // Tweens made by Float have no target and never match.
        if (s->hasTarget && s->target.Get() == &target && s->Alive())
            Tween(s).Kill(complete);
    }
}

void TweenManager::KillAll() {
    // Marks states dead without running onComplete, so a state still held elsewhere reads as
    // inactive too.
    for (auto& s : tweens_)
        s->killed = true;
    tweens_.clear();
}

// Includes tweens still waiting out a delay, but not listed ones whose target or owner has gone.
std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& s : tweens_)
        n += s->Alive() ? 1 : 0;
    return n;
}

void TweenManager::Finish(TweenState& s) {
    // Marked dead first, for the same reason as in Kill: onComplete must not be able to complete
    // the tween again.
    s.killed = true;
    if (s.onComplete)
        s.onComplete();
}

void TweenManager::Advance() {
    const Time& time = engine_.GetTime();
    const std::size_t n = tweens_.size();  // tweens made during callbacks wait
    for (std::size_t i = 0; i < n; ++i) {
        // A copy, not a reference, since a callback that adds a tween can reallocate the list.
        std::shared_ptr<TweenState> s = tweens_[i];
        if (!s->Alive() || s->createdFrame == time.FrameCount())
            continue;
        float dt = s->unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
        if (s->delayLeft > 0.0f) {
            s->delayLeft -= dt;
            if (s->delayLeft > 0.0f)
                continue;
            // Time left over after the delay goes into the first step: 0.010 remaining and a dt of
            // 0.016 leave 0.006.
            dt = -s->delayLeft;
            s->delayLeft = 0.0f;
        }
        if (!s->started) {
            // Set before the callbacks, so a completing Kill from onStart does not run init a
            // second time.
            s->started = true;
            if (s->init)
                s->init();
            if (s->onStart)
                s->onStart();
            // onStart may have killed the tween or destroyed its target, in which case apply must
            // not run.
            if (!s->Alive())
                continue;
        }
        s->elapsed += dt;
        // A zero duration finishes a pass in one step and avoids dividing by zero.
        const float progress =
            s->duration <= 0.0f ? 1.0f : std::min(1.0f, s->elapsed / s->duration);
        // Yoyo runs its second, fourth and later even passes in reverse, retracing the same curve:
        // progress 0.25 is eased as 0.75.
        const bool backwards = s->loopType == LoopType::Yoyo && (s->loopsDone % 2 == 1);
        s->apply(EaseValue(s->ease, backwards ? 1.0f - progress : progress));
        if (progress < 1.0f || !s->Alive())
            continue;
        ++s->loopsDone;
        // Loops counts whole passes, so 3 ends after the third. Zero still plays one pass, and any
        // negative count repeats until killed.
        if (s->loops >= 0 && s->loopsDone >= s->loops) {
            Finish(*s);
            continue;
        }
        // Init does not run again, so later passes reuse the first start value. At most one pass
        // ends per frame, even with zero duration.
        s->elapsed = 0.0f;
    }
    // Removal waits until after the loop, so erasing does not shift entries the index has yet to
    // reach.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return !s->Alive(); });
}

}  // namespace engine
