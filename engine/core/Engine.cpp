/*
 * Owns the objects and drives their components through creation, frames and destruction. Step runs
 * a frame's phases in a fixed order and records how long they took. Hooks may create, destroy or
 * switch things while a phase runs, so the code takes queues over by swapping, walks lists by
 * index and checks flags again before calling. Destroy only marks and queues; RunDestruction, late
 * in the frame, runs the last hooks, and FreeDestroyed then releases the memory. The flags
 * created_, enabledCalled_, started_ and destroyed_ decide which hooks a component may still get.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <stdexcept>

#include "engine/core/Tween.h"

namespace engine {
namespace {

// The engine constructed last. The destructor clears it only when it still points to itself, so an
// older engine going away leaves a newer one current.
Engine* g_current = nullptr;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The delayed-actions heap keeps the smallest (due, order) on top.
template <class D>
bool LaterThan(const D& a, const D& b) {
    // The standard heap puts the largest on top, so the comparison is reversed. Equal times go by
    // order: of (2.0, 5) and (2.0, 3) the second runs first.
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

// `o` and every descendant whose own active flag is on (the part of the tree that is
// active when `o` is), parents before children.
void CollectActiveTree(Object& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (Transform* c : o.GetTransform().Children()) {
        if (c->GetObject().ActiveSelf())
            CollectActiveTree(c->GetObject(), out);
    }
}

void CollectTree(Object& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (Transform* c : o.GetTransform().Children())
        CollectTree(c->GetObject(), out);
}

}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      scenes_(*this),
      routines_(*this),
      tweens_(std::make_unique<TweenManager>(*this)) {
    log_.SetConsole(options_.logToConsole);
    log_.SetCapture(options_.captureLog);
    prefs_ = std::make_unique<Preferences>(
        options_.dataFolder.empty() ? std::filesystem::path{} : options_.dataFolder / "prefs.json",
        &log_);
    g_current = this;
}

Engine::~Engine() {
    Shutdown();
    routines_.StopAll();
    tweens_->KillAll();
    while (!serviceOrder_.empty())
        serviceOrder_.pop_back();  // newest first
    services_.clear();
    if (g_current == this)
        g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current)
        throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

Object& Engine::CreateObject(std::string name, Object* parent) {
    auto owned = std::make_unique<Object>(*this, std::move(name), nextObjectId_++, currentScene_);
    Object& o = *owned;
    objects_.push_back(std::move(owned));
    if (parent)
        o.GetTransform().SetParent(&parent->GetTransform(), false);
    return o;
}

Object& Engine::Instantiate(const Template& t) {
    BeginBuild();
    Object* root = nullptr;
    // A template that throws must still close its build, or buildDepth_ would stay above zero and
    // later components would wait for OnCreate for good.
    try {
        root = &t(*this);
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
    return *root;
}

Object& Engine::Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                            Object* parent) {
    BeginBuild();
    Object& root = t(*this);
    if (parent)
        root.SetParent(parent, false);
    // Placed before EndBuild, so OnCreate already sees the final parent, position and rotation.
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    EndBuild();
    return root;
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    // Nested builds share one pending list: a template that instantiates another goes from 2 to 1
    // and returns here, and only the step from 1 to 0 creates the components.
    if (--buildDepth_ > 0)
        return;
    std::vector<Ref<Component>> pending;
    pending.swap(pendingCreate_);
    for (auto& ref : pending) {
        Component* c = ref.Get();
        // An earlier hook in this loop may have destroyed the component, or created it by
        // activating its object. One on an inactive object is dropped here and created by
        // ActivateTree later.
        if (!c || c->created_ || c->destroyRequested_)
            continue;
        if (c->object_->ActiveInHierarchy())
            Create(*c);
    }
}

void Engine::OnAttached(Component& c) {
    components_.push_back(&c);
    if (c.hooks_ & kHookUpdate)
        updaters_.push_back(&c);
    if (c.hooks_ & kHookLateUpdate)
        lateUpdaters_.push_back(&c);
    if (buildDepth_ > 0) {
        pendingCreate_.emplace_back(c);
    } else if (c.object_->ActiveInHierarchy()) {
        Create(c);
    }
}

void Engine::Create(Component& c) {
    // Set ahead of the hook, so that an activation from inside OnCreate does not create the
    // component again. If that already enabled it, enabledCalled_ makes the Enable below do
    // nothing.
    c.created_ = true;
    c.OnCreate();
    if (c.enabled_ && !c.destroyRequested_ && c.object_->ActiveInHierarchy())
        Enable(c);
}

void Engine::Enable(Component& c) {
    if (c.enabledCalled_)
        return;
    c.enabledCalled_ = true;
    c.OnEnable();
    // Queued on each enabling until it has started, since RunStarts drops an entry whose component
    // is disabled at that moment.
    if (!c.started_)
        startQueue_.emplace_back(c);
}

void Engine::Disable(Component& c) {
    if (!c.enabledCalled_)
        return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void Engine::ActivateTree(Object& o) {
    std::vector<Object*> tree;
    CollectActiveTree(o, tree);
    for (Object* obj : tree) {
        // By index: a hook may add components.
        for (std::size_t i = 0; i < obj->components_.size(); ++i) {
            Component& c = *obj->components_[i];
            if (c.destroyRequested_ || !obj->ActiveInHierarchy())
                continue;
            if (!c.created_) {
                // Nothing is created from here while a build is open; components attached during
                // it wait in pendingCreate_ for EndBuild.
                if (buildDepth_ == 0)
                    Create(c);
            } else if (c.enabled_) {
                Enable(c);
            }
        }
    }
}

void Engine::DeactivateTree(Object& o) {
    std::vector<Object*> tree;
    CollectActiveTree(o, tree);
    for (Object* obj : tree) {
        for (std::size_t i = 0; i < obj->components_.size(); ++i) {
            Component& c = *obj->components_[i];
            Disable(c);
            // Routines end when the object is deactivated, also for a component that was already
            // disabled; SetEnabled(false) alone does not stop them.
            routines_.StopOwnedBy(&c);
        }
    }
}

void Engine::Destroy(Object& object, float delay) {
    if (delay > 0.0f) {
        Ref<Object> ref(object);
        Invoke(delay, [this, ref] {
            if (ref)
                Destroy(*ref);
        });
        return;
    }
    if (object.destroyRequested_)
        return;
    std::vector<Object*> tree;
    CollectTree(object, tree);
    // The whole subtree is marked at once, so Find and the update loops skip it from now on,
    // although its last hooks and its memory wait for RunDestruction.
    for (Object* o : tree)
        o->destroyRequested_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyRequested_)
        return;
    component.destroyRequested_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::KeepAcrossLoads(Object& object) {
    // Set on the root alone, because DestroySceneNow compares the scene of roots only and takes
    // the children with them.
    object.GetTransform().Root().GetObject().scene_ = kPersistentScene;
}

Object* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->destroyRequested_ && o->name_ == name && o->ActiveInHierarchy())
            return o.get();
    }
    return nullptr;
}

std::vector<Object*> Engine::RootObjects() const {
    std::vector<Object*> out;
    for (const auto& o : objects_) {
        if (!o->destroyRequested_ && !o->Parent())
            out.push_back(o.get());
    }
    return out;
}

void Engine::Invoke(float delay, std::function<void()> action) {
    delayed_.push_back(Delayed{time_.GameTime() + delay, delayedOrder_++, std::move(action)});
    std::push_heap(delayed_.begin(), delayed_.end(), LaterThan<Delayed>);
}

void Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    hooks_[static_cast<std::size_t>(phase)].push_back(std::move(hook));
}

void Engine::RunHooks(FramePhase phase) {
    // By index and by copy: a hook may add hooks.
    auto& list = hooks_[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto hook = list[i];
        hook();
    }
}

void Engine::Step(float realDeltaSeconds, const std::vector<PointerEvent>& pointers) {
    PhaseTimes frame;
    const Clock::time_point start = Clock::now();
    Clock::time_point mark = start;
    // Sets `field` to the time since the last mark.
    const auto lap = [&mark](double& field) {
        const Clock::time_point now = Clock::now();
        field = Milliseconds(mark, now);
        mark = now;
    };
    time_.BeginFrame(realDeltaSeconds);
    input_.BeginFrame(pointers);
    RunHooks(FramePhase::AfterInput);
    lap(frame.input);
    RunHooks(FramePhase::Physics);
    lap(frame.physics);
    RunStarts();
    lap(frame.starts);
    RunUpdates(false);
    lap(frame.update);
    routines_.ResumeDue();
    lap(frame.routines);
    tweens_->Advance();
    lap(frame.tweens);
    RunUpdates(true);
    RunHooks(FramePhase::AfterLateUpdate);
    lap(frame.lateUpdate);
    RunDelayed();
    lap(frame.delayed);
    RunDestruction();
    lap(frame.destruction);
    scenes_.EndOfFrame();
    lap(frame.sceneChange);
    RunHooks(FramePhase::EndOfFrame);
    lap(frame.endOfFrame);
    frame.total = Milliseconds(start, mark);
    Record(frame);
}

void Engine::Record(const PhaseTimes& frame) {
    // A new PhaseTimes field has to be listed here too, or its sum and maximum stay untouched.
    static constexpr double PhaseTimes::*kFields[] = {
        &PhaseTimes::input,       &PhaseTimes::physics,    &PhaseTimes::starts,
        &PhaseTimes::update,      &PhaseTimes::routines,   &PhaseTimes::tweens,
        &PhaseTimes::lateUpdate,  &PhaseTimes::delayed,    &PhaseTimes::destruction,
        &PhaseTimes::sceneChange, &PhaseTimes::endOfFrame, &PhaseTimes::total};
    profile_.last = frame;
    ++profile_.frames;
    for (const auto field : kFields) {
        profile_.sum.*field += frame.*field;
        profile_.max.*field = std::max(profile_.max.*field, frame.*field);
    }
}

void Engine::RunStarts() {
    // Only what was queued before this phase: components made by an OnStart start
    // next frame, like everything else created during the frame.
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue_);
    for (auto& ref : queue) {
        Component* c = ref.Get();
        // A component enabled, disabled and enabled again within one frame is queued twice; the
        // first entry starts it and started_ rejects the second. A disabled one is dropped, and
        // its next Enable queues it anew.
        if (!c || c->started_ || c->destroyRequested_ || !c->enabledCalled_)
            continue;
        c->started_ = true;
        c->OnStart();
    }
}

void Engine::RunUpdates(bool late) {
    // By index up to the size at the start: components added meanwhile have not started.
    const std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // The object's own flag is checked too, because destroying an object marks the objects of
        // its tree but not their components.
        if (!c->started_ || !c->enabledCalled_ || c->destroyRequested_ || c->destroyed_ ||
            c->object_->destroyRequested_)
            continue;
        if (late) {
            c->OnLateUpdate();
        } else {
            c->OnUpdate();
        }
    }
}

void Engine::RunDelayed() {
    // Only what was due when the phase began: an action asking for another one, even
    // with no delay, has it run next frame.
    const double now = time_.GameTime();
    std::vector<Delayed> due;
    due.swap(dueScratch_);
    while (!delayed_.empty() && delayed_.front().due <= now) {
        // pop_heap moves the earliest to the back, where it is taken off, so due fills up in order
        // of time and then of request. With now at 3, entries due at 1 and 3 are taken and one due
        // at 4 stays.
        std::pop_heap(delayed_.begin(), delayed_.end(), LaterThan<Delayed>);
        due.push_back(std::move(delayed_.back()));
        delayed_.pop_back();
    }
    for (auto& d : due)
        d.action();
    due.clear();
    if (dueScratch_.empty())
        dueScratch_.swap(due);  // keeps the capacity for the next frame
}

void Engine::DestroyComponentNow(Component& c) {
    // OnDisable precedes OnDestroy, and each comes only if its counterpart ran: a component never
    // created gets neither.
    Disable(c);
    routines_.StopOwnedBy(&c);
    if (c.created_)
        c.OnDestroy();
    c.destroyed_ = true;
    c.life_->alive = false;
    auto& list = c.object_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            // Moved and not deleted: components_ and the update lists still hold the raw pointer
            // until FreeDestroyed prunes them.
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void Engine::DestroyNow(Object& o) {
    std::vector<Object*> tree;
    CollectTree(o, tree);
    // A separate pass, so the whole tree is disabled before the first OnDestroy.
    for (Object* obj : tree) {
        for (std::size_t i = 0; i < obj->components_.size(); ++i)
            Disable(*obj->components_[i]);
    }
    for (Object* obj : tree) {
        for (std::size_t i = 0; i < obj->components_.size(); ++i) {
            Component& c = *obj->components_[i];
            routines_.StopOwnedBy(&c);
            if (c.created_ && !c.destroyed_)
                c.OnDestroy();
            c.destroyed_ = true;
            c.life_->alive = false;
        }
    }
    // The object tokens go dead only after the last OnDestroy, so an object still counts as alive
    // while hooks in its tree run.
    for (Object* obj : tree) {
        obj->destroyRequested_ = true;
        obj->destroyed_ = true;
        obj->life_->alive = false;
    }
    destroyedObjects_ += tree.size();
    if (Transform* parent = o.GetTransform().Parent()) {
        // Only the top is unlinked: the links below it go with the tree, but the surviving parent
        // must not keep a pointer to a freed transform.
        std::erase(parent->children_, &o.GetTransform());
        o.GetTransform().parent_ = nullptr;
        o.GetTransform().Touch();
    }
}

void Engine::RunDestruction() {
    // Repeats until both queues are empty, because an OnDisable or OnDestroy may destroy more;
    // that is still handled in the same frame.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& ref : comps) {
            if (Component* c = ref.Get(); c && !c->destroyed_)
                DestroyComponentNow(*c);
        }
        std::vector<Ref<Object>> objs;
        objs.swap(destroyQueue_);
        for (auto& ref : objs) {
            if (Object* o = ref.Get(); o && !o->destroyed_)
                DestroyNow(*o);
        }
    }
    FreeDestroyed();
}

void Engine::FreeDestroyed() {
    if (destroyedObjects_ == 0 && componentGraveyard_.empty())
        return;
    destroyedObjects_ = 0;
    for (auto& o : objects_) {
        if (o->destroyed_)
            graveyard_.push_back(std::move(o));
    }
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o; });
    const auto gone = [](const Component* c) { return c->destroyed_; };
    // The lists are pruned before the graveyards are emptied, as the test reads destroyed_ from
    // components that must still exist.
    std::erase_if(components_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    graveyard_.clear();
    componentGraveyard_.clear();
}

void Engine::DestroySceneNow(int handle) {
    for (Object* root : RootObjects()) {
        if (root->scene_ == handle)
            Destroy(*root);
    }
    RunDestruction();
}

void Engine::SendTriggerEnter(Object& target, Object& other) {
    for (std::size_t i = 0; i < target.components_.size(); ++i) {
        Component& c = *target.components_[i];
        // started_ is not asked for, so a component may get a trigger before its OnStart.
        if ((c.hooks_ & kHookTriggerEnter) && c.enabledCalled_ && !c.destroyRequested_)
            c.OnTriggerEnter(other);
    }
}

void Engine::SendTriggerExit(Object& target, Object& other) {
    for (std::size_t i = 0; i < target.components_.size(); ++i) {
        Component& c = *target.components_[i];
        if ((c.hooks_ & kHookTriggerExit) && c.enabledCalled_ && !c.destroyRequested_)
            c.OnTriggerExit(other);
    }
}

void Engine::Shutdown() {
    if (shutDown_)
        return;
    // Set first, so that a hook calling Shutdown again, or the destructor after an explicit call,
    // returns at once.
    shutDown_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->created_ && !c->destroyed_)
            c->OnApplicationQuit();
    }
    // Pending delayed actions are dropped unrun, so none of them acts on the objects destroyed
    // next.
    delayed_.clear();
    for (Object* root : RootObjects())
        Destroy(*root);
    RunDestruction();
    startQueue_.clear();
}

}  // namespace engine
