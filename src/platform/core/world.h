#pragma once
// The world owns every object and runs the frame:
//   1. the physics steps that are due: physics-step callbacks, the step itself, trigger events;
//   2. pointer and key events;
//   3. first-frame callbacks of new components, then per-frame callbacks;
//   4. due delayed calls and routines;
//   5. late per-frame callbacks;
//   6. end of frame: destroyed objects are freed and a requested scene is swapped in.
// Drawing happens outside, from a read-only view of the scene.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"

namespace vt {

class Component;
class Transform;

// An engine service stepped by the world (physics, navigation, animation, camera rig...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void FixedStep(float dt) {}   // the physics step, after the physics-step callbacks
    virtual void AfterFixedStep() {}      // trigger events, gathered after the step
    virtual void ProcessInput() {}        // pointer and key events
    virtual void Update(float dt) {}      // after the per-frame callbacks
    virtual void LateUpdate(float dt) {}  // after the late per-frame callbacks
    virtual void BeforeSceneAwake() {}    // a scene's objects exist, none is awake yet
};

// A background scene load; activation waits until allowSceneActivation is set.
struct SceneLoad {
    std::string sceneName;
    bool allowSceneActivation = true;
    bool isDone = false;
    float progress = 0;  // 0.9 once read and waiting for activation, 1 when done
};

// How a class-wide instance is chosen when several components of the class register in one world.
enum class InstanceRule {
    Newest,     // each registration replaces the one before: the instance of the newest scene wins
    KeepFirst,  // a live earlier instance stays (components that survive scene loads)
};

struct WorldOptions {
    std::filesystem::path contentDir = VANTORRA_CONTENT_DIR;
    uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;
    // Where saved records live; unset means the user's data directory.
    std::optional<std::filesystem::path> dataDir;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- time ---
    void Frame(float deltaSeconds);
    void Frames(int count, float deltaSeconds = 1.0f / 60.0f);
    // Runs as many frames of deltaSeconds as fit in `seconds` (rounded up); at time scale 1 that is
    // `seconds` of game time.
    void Advance(double seconds, float deltaSeconds = 1.0f / 60.0f);
    double Time() const { return time_; }
    float DeltaTime() const { return deltaTime_; }
    // Real time: the clamped frame times before the time scale, so it runs on while the game is paused
    // (what an ad video on top of the game counts in).
    double UnscaledTime() const { return unscaledTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    uint64_t FrameCount() const { return frame_; }
    bool InFixedStep() const { return inFixedStep_; }

    // The front end reports the application going to the background and back; every live component
    // hears it once per change (the game pauses a level the way its pause button does).
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return applicationPaused_; }

    Random& Rng() { return random_; }
    const WorldOptions& Options() const { return options_; }
    Input& GetInput() { return input_; }
    Assets& GetAssets() { return *assets_; }
    Scheduler& GetScheduler() { return scheduler_; }

    // --- objects ---
    GameObject& CreateObject(std::string name, Transform* parent = nullptr,
                             SceneSlot slot = SceneSlot::Active);
    // Copies an object and its children with their components and field values; references into the
    // copied hierarchy point at the copies.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    template <class T>
    T& Instantiate(const T& component, Transform* parent = nullptr) {
        return *Instantiate(component.GetGameObject(), parent).template GetComponent<T>();
    }
    // Destroys at the end of the frame (or after a delay); references read empty at once.
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    GameObject* Find(std::string_view path) const;  // "Root/Child" among active-scene and persistent roots
    template <class T>
    T* FindObjectOfType() const {
        return static_cast<T*>(FindObjectOfType(T::StaticType()));
    }
    Component* FindObjectOfType(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    // Live components in creation order (templates excluded).
    const std::vector<Component*>& LiveComponents() const { return components_; }
    // Looks an id up among this world's objects: null once destroyed, and for ids of another world.
    Object* FindObject(ObjectId id) const { return registry_.Find(id); }

    // --- class-wide instances ---
    // One instance per class and world, so two worlds in one process never see each other's; null when
    // none registered or the registered one is destroyed. A component registers itself in Awake:
    //   if (!GetWorld().RegisterInstance(*this, vt::InstanceRule::KeepFirst)) { stand down; }
    template <class T>
    T* Instance() const {
        return static_cast<T*>(FindInstance(T::StaticType()));
    }
    // Makes `component` this world's instance of T; false when the rule kept an earlier live one.
    template <class T>
    bool RegisterInstance(T& component, InstanceRule rule = InstanceRule::Newest) {
        return RegisterInstance(T::StaticType(), component, rule);
    }

    // --- scenes ---
    // Replaces the active scene at the end of this frame (at once when no frame is running).
    void LoadScene(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    const std::string& ActiveSceneName() const { return sceneName_; }
    // Errors met while loading the last scene (content errors never stop a load).
    const std::vector<std::string>& SceneErrors() const { return sceneErrors_; }
    std::filesystem::path ScenePath(std::string_view name) const;

    // --- systems ---
    template <class T>
    T& System() {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        return ref;
    }
    // Installs a particular implementation (a recording backend in tests, say) before first use.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- used by the content loader, assets and game objects ---
    // Every object is made through the world (CreateObject, AddComponent, assets), which gives it its id.
    void Register(Object& object) { registry_.Register(object); }
    // Holds lifecycle callbacks back while a batch of objects is built; the outermost end awakens them.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch(const std::vector<GameObject*>& roots);
    bool InBatch() const { return batchDepth_ > 0; }
    void Awaken(GameObject& root);
    void OnComponentAdded(Component& component);
    void OnHierarchyChanged(GameObject& root);
    void OnEnabledChanged(Component& component);

private:
    friend class GameObject;
    void SetSlot(GameObject& root, SceneSlot slot);
    void UpdateActiveInHierarchy(GameObject& root, bool parentActive);
    void DisableHierarchy(GameObject& root);
    void DoomHierarchy(GameObject& root);
    void DestroyComponentNow(Component& component, bool freeIt);
    void DeliverDisable(Component& c);
    void ReleaseFromList(Component& c);
    void EndOfFrame();
    void FreeDoomed();
    void ActivatePendingScene();
    void SwapScene(const std::string& name);
    void CallStart();
    void Wake(Component& c);
    bool Listed(const Component& c) const;
    // The first queued component at or after a place in the list.
    std::vector<Component*>::iterator StartQueuePlace(size_t listIndex);
    void DoomLeftovers();
    template <class Fn>
    void ForEachLive(Fn&& fn);
    template <class Fn>
    void ForEachSystem(Fn&& fn) {
        // By index: a callback may create a system, which grows the list.
        for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
    }
    Component* FindInstance(const TypeInfo& type) const;
    bool RegisterInstance(const TypeInfo& type, Component& component, InstanceRule rule);

    // Outside a frame, destroyed objects are freed as soon as the outermost engine call returns, never
    // while a callback it made is still running over them.
    class CallbackScope {
    public:
        explicit CallbackScope(World& world) : world_(world) { ++world_.callbackDepth_; }
        ~CallbackScope() {
            if (--world_.callbackDepth_ == 0 && !world_.inFrame_) world_.FreeDoomed();
        }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        World& world_;
    };

    // First, so that it outlives every object of the world; its end makes every Ref into the world empty.
    ObjectRegistry registry_;
    WorldOptions options_;
    double time_ = 0;
    double fixedTime_ = 0;
    float deltaTime_ = 0;
    double unscaledTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_;
    float timeScale_ = 1;
    uint64_t frame_ = 0;
    bool inFrame_ = false;
    bool inFixedStep_ = false;
    bool applicationPaused_ = false;
    int batchDepth_ = 0;
    int callbackDepth_ = 0;

    Random random_;
    Input input_;
    Scheduler scheduler_;
    std::unique_ptr<Assets> assets_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // callback list; null where a component left
    bool componentsHaveGaps_ = false;
    // Woken components waiting for Start, in list order (by listIndex_).
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    struct TimedDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    struct ClassInstance {
        const TypeInfo* type;
        Ref<Component> component;
    };
    std::vector<ClassInstance> instances_;

    std::string sceneName_;
    std::vector<std::string> sceneErrors_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    std::shared_ptr<SceneLoad> pendingAsync_;
    uint64_t asyncRequestFrame_ = 0;
};

}  // namespace vt
