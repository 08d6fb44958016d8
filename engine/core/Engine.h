#pragma once
// The runtime: owns the objects of the running scenes and the engine services, and
// runs one frame at a time. The order of one frame, which the game relies on:
//
//   1. time        frame time, scaled by the time scale (capped)
//   2. input       pointer events become this frame's button and touch state;
//                  AfterInput hooks (user-interface pointer routing)
//   3. physics     Physics hooks (trigger enter/exit)
//   4. first-active   OnStart of components that became active since last frame
//   5. update      OnUpdate, in creation order
//   6. routines    routines whose wait is over resume, in start order
//   7. tweens      tweens advance
//   8. late update OnLateUpdate, in creation order; AfterLateUpdate hooks
//   9. delayed     timed actions that are due (timed destroys, pool returns), by due
//                  time, then in the order they were asked for
//  10. destruction objects and components destroyed this frame go away: OnDisable,
//                  OnDestroy, and every Ref to them reads empty
//  11. scene change  a requested or finished load replaces the scene
//  12. render      (by the application) EndOfFrame hooks, then drawing
//
// Components created during phases 4-8 get OnCreate/OnEnable at once and their
// OnStart in phase 4 of the next frame; they are first updated in that frame.
// Phases 5 and 8 visit only components whose type overrides the hook (see
// ComponentHooks). Step times each phase into a StepProfile.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class TweenManager;

// A template builds an object tree and returns its root ("create from template").
using Template = std::function<Object&(Engine&)>;

struct EngineOptions {
    std::uint64_t seed = 1;
    // Empty: preferences stay in memory only.
    std::filesystem::path dataFolder;
    bool logToConsole = true;
    bool captureLog = false;
};

enum class FramePhase { AfterInput, Physics, AfterLateUpdate, EndOfFrame };

// How long each phase of Step took, in milliseconds.
struct PhaseTimes {
    double input = 0.0;  // time and input, with the AfterInput hooks
    double physics = 0.0;
    double starts = 0.0;
    double update = 0.0;
    double routines = 0.0;
    double tweens = 0.0;
    double lateUpdate = 0.0;  // with the AfterLateUpdate hooks
    double delayed = 0.0;
    double destruction = 0.0;
    double sceneChange = 0.0;
    double endOfFrame = 0.0;
    double total = 0.0;

    // Calls f(name, value) for every field, in frame order, total last.
    template <class F>
    void ForEach(F&& f) const {
        f("input", input);
        f("physics", physics);
        f("starts", starts);
        f("update", update);
        f("routines", routines);
        f("tweens", tweens);
        f("lateUpdate", lateUpdate);
        f("delayed", delayed);
        f("destruction", destruction);
        f("sceneChange", sceneChange);
        f("endOfFrame", endOfFrame);
        f("total", total);
    }
};

// The phase times of the last Step, and their sum and maximum over every Step so far.
struct StepProfile {
    PhaseTimes last;
    PhaseTimes sum;
    PhaseTimes max;
    std::uint64_t frames = 0;
};

// A service the engine owns (physics world, user interface, audio, renderer...).
class Service {
public:
    virtual ~Service() = default;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running game; static services of the game use it.
    static Engine& Current();
    static Engine* TryCurrent();

    Time& GetTime() { return time_; }
    Random& GetRandom() { return random_; }
    Log& GetLog() { return log_; }
    Preferences& Prefs() { return *prefs_; }
    Input& GetInput() { return input_; }
    SceneManager& Scenes() { return scenes_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return *tweens_; }
    const std::filesystem::path& DataFolder() const { return options_.dataFolder; }

    // Objects. A new object belongs to the current scene and is active.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Builds a template with the lifecycle calls held back until it is complete, so
    // OnCreate sees the fields the template set.
    Object& Instantiate(const Template& t);
    Object& Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                        Object* parent = nullptr);
    // Destroyed at the end of this frame, or after `delay` game seconds.
    void Destroy(Object& object, float delay = 0.0f);
    void Destroy(Component& component);
    // The object's root survives scene loads from now on.
    void KeepAcrossLoads(Object& object);
    // The first active object with this name.
    Object* Find(std::string_view name) const;
    std::vector<Object*> RootObjects() const;
    std::size_t ObjectCount() const { return objects_.size(); }
    template <class F>
    void ForEachObject(F&& f) const {
        for (const auto& o : objects_) {
            if (!o->destroyRequested_)
                f(*o);
        }
    }

    // While a build is open, lifecycle calls of new components wait until it closes.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Runs `action` after `delay` game seconds, in the delayed-actions phase.
    void Invoke(float delay, std::function<void()> action);

    // One frame (phases 1-11 and the EndOfFrame hooks).
    void Step(float realDeltaSeconds, const std::vector<PointerEvent>& pointers = {});
    void AddPhaseHook(FramePhase phase, std::function<void()> hook);
    const StepProfile& Profile() const { return profile_; }

    // Calls OnApplicationQuit everywhere, then destroys every object.
    void Shutdown();
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = service.get();
        serviceOrder_.push_back(std::move(service));
        return ref;
    }
    template <class T>
    T* GetService() const {
        const auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Trigger notices from the physics service.
    void SendTriggerEnter(Object& target, Object& other);
    void SendTriggerExit(Object& target, Object& other);

    // Used by SceneManager.
    void SetCurrentScene(int handle) { currentScene_ = handle; }
    int CurrentScene() const { return currentScene_; }
    void DestroySceneNow(int handle);
    static constexpr int kPersistentScene = -1;

private:
    friend class Object;
    friend class Component;

    void OnAttached(Component& c);
    void Create(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void ActivateTree(Object& o);
    void DeactivateTree(Object& o);
    void DestroyNow(Object& o);
    void DestroyComponentNow(Component& c);
    void RunStarts();
    void RunUpdates(bool late);
    void RunDelayed();
    void RunDestruction();
    void RunHooks(FramePhase phase);
    void FreeDestroyed();
    void Record(const PhaseTimes& frame);

    EngineOptions options_;
    Time time_;
    Random random_;
    Log log_;
    std::unique_ptr<Preferences> prefs_;
    Input input_;
    SceneManager scenes_;
    RoutineScheduler routines_;
    std::unique_ptr<TweenManager> tweens_;

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> components_;  // creation order
    // Creation order, only components whose type overrides OnUpdate / OnLateUpdate.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> pendingCreate_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    struct Delayed {
        double due;
        std::uint64_t order;
        std::function<void()> action;
    };
    // A heap with the earliest (due, order) on top.
    std::vector<Delayed> delayed_;
    std::vector<Delayed> dueScratch_;
    std::size_t destroyedObjects_ = 0;  // destroyed, not yet freed
    StepProfile profile_;
    std::uint64_t delayedOrder_ = 0;
    std::array<std::vector<std::function<void()>>, 4> hooks_;
    std::unordered_map<std::type_index, Service*> services_;
    std::vector<std::unique_ptr<Service>> serviceOrder_;

    std::uint64_t nextObjectId_ = 1;
    int currentScene_ = 0;
    int buildDepth_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
