/*
 * Runs the sound pass of a frame through a hook that Install adds to the engine. Sources join the
 * pass when they start a voice and leave when their Sync returns false or they are gone. The pass
 * then works out which object hears and sends its pose only when something in it changed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device)
    : engine_(engine), device_(std::move(device)) {
    // Device() and Sync() dereference the device unchecked, so it must not be null.
    if (!device_)
        device_ = std::make_unique<NullAudioDevice>();
}

AudioSystem& AudioSystem::Install(Engine& engine, std::unique_ptr<AudioDevice> device) {
    // Returning early also keeps a second hook from being added, which would run the pass twice a
    // frame.
    if (AudioSystem* existing = Find(engine))
        return *existing;
    auto& system = engine.AddService(std::make_unique<AudioSystem>(engine, std::move(device)));
    Engine* e = &engine;
    engine.AddPhaseHook(FramePhase::AfterLateUpdate, [e] {
        if (AudioSystem* s = Find(*e))
            s->Sync();
    });
    return system;
}

void AudioSystem::Track(AudioSource& source) {
    // A source listed twice would be synced twice a frame, and the second time it would seem not
    // to have moved, wiping out its velocity.
    const bool known = std::any_of(sources_.begin(), sources_.end(),
                                   [&source](const Ref<AudioSource>& s) { return s == &source; });
    if (!known)
        sources_.emplace_back(source);
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing first prevents duplicates; a listener added again goes to the back, behind those
    // already enabled.
    RemoveListener(listener);
    listeners_.emplace_back(listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase_if(listeners_,
                  [&listener](const Ref<AudioListener>& l) { return !l || l == &listener; });
}

void AudioSystem::Sync() {
    const float delta = engine_.GetTime().UnscaledDeltaTime();
    // Nothing plays a null device, so its clock follows the frames' real time: voices
    // finish when they would be heard to, and tests can read positions after frames.
    if (auto* null = dynamic_cast<NullAudioDevice*>(device_.get()))
        null->Advance(delta);
    // The predicate does the work: it syncs each live source once and drops those with nothing
    // left to play. Nothing may call Track() during this walk, as that would change the vector.
    std::erase_if(sources_, [this, delta](const Ref<AudioSource>& s) {
        return !s || !s->Sync(*device_, delta);
    });
    SyncListener(delta);
    device_->Tick();
}

Object* AudioSystem::ListenerObject() {
    std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
    if (!listeners_.empty())
        return &listeners_.front()->GetObject();
    // The camera is searched for by name only when the remembered one is gone, being destroyed or
    // inactive.
    if (!mainCamera_ || mainCamera_->IsDestroyRequested() || !mainCamera_->ActiveInHierarchy())
        mainCamera_ = engine_.Find(kMainCameraName);
    return mainCamera_.Get();
}

void AudioSystem::SyncListener(float deltaSeconds) {
    Object* heard = ListenerObject();
    if (heard == nullptr)
        return;
    const Transform& t = heard->GetTransform();
    ListenerState now;
    now.position = t.Position();
    now.forward = t.Forward();
    now.up = t.Up();
    // A change of listener object is a cut, not a movement.
    const bool sameObject = listenerSent_ && heardFrom_ == heard;
    if (sameObject && deltaSeconds > 0.0f)
        now.velocity = (now.position - sent_.position) / deltaSeconds;
    const bool changed = !listenerSent_ || now.position != sent_.position ||
                         now.forward != sent_.forward || now.up != sent_.up ||
                         now.velocity != sent_.velocity;
    // Stored even when nothing is sent, so a new listener object with the same pose is not taken
    // for another cut next frame.
    heardFrom_ = heard;
    if (!changed)
        return;
    device_->SetListener(now.position, now.forward, now.up, now.velocity);
    sent_ = now;
    listenerSent_ = true;
}

}  // namespace engine
