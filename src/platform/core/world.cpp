/*
 * Runs the frame loop and the life cycle of objects and components. Frame advances the clocks,
 * then drives starts, fixed steps, updates, scheduled work and late updates, and finally frees
 * what was destroyed. Components live in a flat list that passes walk by index, and the woken but
 * unstarted ones also wait in startQueue_, sorted by that index. Destruction has two stages:
 * callbacks run and references empty at once, while memory and list gaps are dealt with in
 * FreeDoomed. Batches hold back callbacks until a whole hierarchy has been built.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component.h"
#include "platform/core/content_loader.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace vt {
namespace {
constexpr float kMaxFrameTime = 1.0f / 3.0f;  // a long stall does not run a burst of physics steps
// Past this the backlog is dropped. With a fixed step of 0.02 s and a frame of 0.3 s, 15 steps are
// due, 8 run and the rest are skipped.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

World::World(WorldOptions options)
    : options_(std::move(options)),
      fixedDeltaTime_(options_.fixedDeltaTime),
      random_(options_.seed),
      scheduler_(*this),
      assets_(std::make_unique<Assets>(*this, options_.contentDir)) {}

World::~World() {
    // Systems go last, so that components can still reach them while they are torn down.
    for (auto& o : objects_) {
        // All scheduled work goes before the first object is freed, so no pending call or routine
        // outlives a component.
        for (auto& c : o->components_) scheduler_.Forget(*c);
    }
    objects_.clear();
    assets_.reset();
    systems_.clear();
}

// ---------------------------------------------------------------- time

void World::Frame(float deltaSeconds) {
    inFrame_ = true;
    ++frame_;
    // A negative delta counts as 0, so time does not run backwards here.
    unscaledDeltaTime_ = std::clamp(deltaSeconds, 0.0f, kMaxFrameTime);
    unscaledTime_ += unscaledDeltaTime_;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    input_.BeginFrame();

    // Before the fixed steps, so that a component's Start precedes its first FixedUpdate.
    CallStart();
    int steps = 0;
    // Time that does not fill a step carries over: at 0.02 s a step, a 0.05 s frame runs two and
    // leaves 0.01 s. The small tolerance keeps rounding from delaying a step that is just due.
    while (fixedTime_ + fixedDeltaTime_ <= time_ + 1e-9) {
        if (++steps > kMaxFixedStepsPerFrame) {
            fixedTime_ = time_;
            break;
        }
        fixedTime_ += fixedDeltaTime_;
        inFixedStep_ = true;
        ForEachLive([](Component& c) { c.FixedUpdate(); });
        ForEachSystem([&](WorldSystem& s) { s.FixedStep(fixedDeltaTime_); });
        inFixedStep_ = false;
        ForEachSystem([&](WorldSystem& s) { s.AfterFixedStep(); });
    }

    ForEachSystem([&](WorldSystem& s) { s.ProcessInput(); });
    // Again, for components woken by the fixed steps or by input, so that Start also comes before
    // their first Update.
    CallStart();
    ForEachLive([](Component& c) { c.Update(); });
    ForEachSystem([&](WorldSystem& s) { s.Update(deltaTime_); });
    // Between Update and LateUpdate, so LateUpdate sees what the calls and routines changed.
    scheduler_.Step();
    ForEachLive([](Component& c) { c.LateUpdate(); });
    ForEachSystem([&](WorldSystem& s) { s.LateUpdate(deltaTime_); });
    EndOfFrame();
    inFrame_ = false;
}

void World::Frames(int count, float deltaSeconds) {
    for (int i = 0; i < count; ++i) Frame(deltaSeconds);
}

// A part frame counts as a whole one: 0.25 s at 0.1 s a frame runs 3 frames. Taking off 1e-6 first
// keeps a tiny rounding excess from adding another. The negated tests also turn away NaN.
void World::Advance(double seconds, float deltaSeconds) {
    // Counted in frames, not by watching game time, so a time scale of 0 cannot make it spin forever.
    if (!(deltaSeconds > 0) || !(seconds > 0)) return;
    // Capped so a huge request cannot overflow the count.
    const double frames = std::min(std::ceil(seconds / deltaSeconds - 1e-6), 1e15);
    for (int64_t i = 0; i < static_cast<int64_t>(frames); ++i) Frame(deltaSeconds);
}

template <class Fn>
void World::ForEachLive(Fn&& fn) {
    // Components added during the pass get their first call next frame.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Null marks a component released earlier. The state is read at the moment of the visit,
        // so one that an earlier callback disabled is passed over.
        if (c && c->started_ && c->IsActiveAndEnabled()) fn(*c);
    }
}

// Only the woken, unstarted components are visited, in list order, over the list as it stood when the
// pass began: what a Start adds waits for the next pass. A Start may wake or destroy others, so the place
// is found again after each one.
void World::CallStart() {
    const size_t end = components_.size();
    for (size_t next = 0;;) {
        auto it = StartQueuePlace(next);
        if (it == startQueue_.end() || (*it)->listIndex_ >= end) break;
        Component& c = **it;
        next = c.listIndex_ + 1;
        // Stays queued, and is looked at again in a later pass once it is active.
        if (!c.IsActiveAndEnabled()) continue;
        c.started_ = true;
        c.Start();
    }
    // Removed together at the end; those passed over as inactive remain.
    std::erase_if(startQueue_, [](const Component* c) { return c->started_; });
}

// Queued before Awake, which may destroy the component and so take it off the queue again. A component
// outside the callback list never starts.
void World::Wake(Component& c) {
    // Set first, so that an Awaken reached from inside Awake does not wake the component twice.
    c.awoken_ = true;
    if (Listed(c)) startQueue_.insert(StartQueuePlace(c.listIndex_), &c);
    c.Awake();
}

// Finds the first queued component at or after listIndex. The binary search relies on the queue
// staying sorted by listIndex_.
std::vector<Component*>::iterator World::StartQueuePlace(size_t listIndex) {
    return std::lower_bound(startQueue_.begin(), startQueue_.end(), listIndex,
                            [](const Component* c, size_t i) { return c->listIndex_ < i; });
}

// The slot must still point back at the component. After ReleaseFromList it is null, so a released
// component no longer counts as listed.
bool World::Listed(const Component& c) const {
    return c.listIndex_ < components_.size() && components_[c.listIndex_] == &c;
}

void World::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    CallbackScope scope(*this);
    // The size is read anew each time, so components added by a callback are told too, and
    // started_ is not required as it is in ForEachLive.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, Transform* parent, SceneSlot slot) {
    auto owned = std::make_unique<GameObject>();
    GameObject& obj = *owned;
    obj.world_ = this;
    registry_.Register(obj);
    obj.name = std::move(name);
    // A parent's slot overrides the argument, which matters only for root objects.
    obj.slot_ = parent ? parent->GetGameObject().slot_ : slot;
    obj.worldIndex_ = objects_.size();
    obj.activeInHierarchy_ = parent ? parent->GetGameObject().activeInHierarchy_ : true;
    objects_.push_back(std::move(owned));
    // Slot and active state are set before this, because OnComponentAdded decides by both.
    obj.transform_ = &obj.AddComponent<Transform>();
    if (parent) {
        // Linked directly and not through SetParent: slot and active state already match the
        // parent, and the local values are to stay as they are.
        obj.transform_->parent_ = parent;
        parent->children_.push_back(obj.transform_);
    }
    return obj;
}

void World::OnComponentAdded(Component& c) {
    registry_.Register(c);
    GameObject& go = c.GetGameObject();
    // Template components are registered but never listed, so they get no frame callbacks.
    if (go.slot_ == SceneSlot::Template) return;
    c.listIndex_ = components_.size();
    components_.push_back(&c);
    // In a batch or under an inactive object the component stays asleep until Awaken reaches it.
    if (InBatch() || !go.activeInHierarchy_) return;
    CallbackScope scope(*this);
    Wake(c);
    // Tested after Awake, which may have disabled or destroyed the component. The flag is set
    // before OnEnable, so that disabling from inside it still delivers the matching OnDisable.
    if (c.IsActiveAndEnabled() && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

void World::Awaken(GameObject& root) {
    if (root.slot_ == SceneSlot::Template || root.destroying_) return;
    CallbackScope scope(*this);
    // Children are read by index: a callback may add objects under this one.
    Ref<GameObject> self(root);
    if (root.activeInHierarchy_) {
        // Each component gets Awake and OnEnable before the next one wakes, and an object's
        // components come before its children.
        for (size_t i = 0; i < root.components_.size(); ++i) {
            Component& c = *root.components_[i];
            // An earlier callback may have deactivated the object; what is left then wakes when it
            // is activated again.
            if (!root.activeInHierarchy_) break;
            if (c.destroying_) continue;
            if (!c.awoken_) Wake(c);
            if (self && c.IsActiveAndEnabled() && !c.enabledCalled_) {
                c.enabledCalled_ = true;
                c.OnEnable();
            }
            if (!self) return;
        }
    }
    for (size_t i = 0; self && i < root.transform_->children_.size(); ++i) {
        Awaken(root.transform_->children_[i]->GetGameObject());
    }
}

void World::DeliverDisable(Component& c) {
    if (!c.enabledCalled_) return;
    // Cleared before the callback, so that a nested disable or destroy does not deliver OnDisable
    // twice.
    c.enabledCalled_ = false;
    c.OnDisable();
}

void World::OnHierarchyChanged(GameObject& root) {
    Transform* parent = root.transform_->parent_;
    // A child takes its new parent's slot, along with everything below it. An object moved to the
    // root keeps the slot it had.
    if (parent && root.slot_ != parent->GetGameObject().slot_) {
        SetSlot(root, parent->GetGameObject().slot_);
    }
    const bool active = root.activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
    if (active == root.activeInHierarchy_) return;

    // The flags of the whole subtree change before the first callback, so callbacks see the final
    // state.
    UpdateActiveInHierarchy(root, !parent || parent->GetGameObject().activeInHierarchy_);

    if (InBatch() || root.slot_ == SceneSlot::Template) return;
    CallbackScope scope(*this);
    if (active) {
        Awaken(root);
        return;
    }
    DisableHierarchy(root);
}

void World::SetSlot(GameObject& g, SceneSlot slot) {
    g.slot_ = slot;
    for (Transform* child : g.transform_->children_) SetSlot(child->GetGameObject(), slot);
}

void World::UpdateActiveInHierarchy(GameObject& g, bool parentActive) {
    const bool now = g.activeSelf_ && parentActive;
    // Stopping here is enough: the children's flags depend on this one, which has not changed.
    if (now == g.activeInHierarchy_) return;
    g.activeInHierarchy_ = now;
    for (Transform* child : g.transform_->children_) UpdateActiveInHierarchy(child->GetGameObject(), now);
}

// Deactivation: OnDisable for what was enabled, and the routines of every component stop for good.
// Children are read by index: a callback may change the hierarchy.
void World::DisableHierarchy(GameObject& g) {
    for (size_t i = 0; i < g.components_.size(); ++i) {
        Component& c = *g.components_[i];
        DeliverDisable(c);
        scheduler_.StopAll(c);
    }
    for (size_t i = 0; i < g.transform_->children_.size(); ++i) {
        GameObject& child = g.transform_->children_[i]->GetGameObject();
        // A child that a callback has activated again is left alone. One that was inactive already
        // is visited without effect on OnDisable, since DeliverDisable checks enabledCalled_.
        if (!child.activeInHierarchy_) DisableHierarchy(child);
    }
}

void World::OnEnabledChanged(Component& c) {
    // A component that has not woken gets its OnEnable from Awaken instead. Unlike
    // DisableHierarchy, this function does not stop routines.
    if (InBatch() || c.GetGameObject().slot_ == SceneSlot::Template || !c.awoken_) return;
    CallbackScope scope(*this);
    if (c.IsActiveAndEnabled()) {
        if (!c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.OnEnable();
        }
    } else {
        DeliverDisable(c);
    }
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    // Held as a batch, so that no component wakes before the whole copy exists. Inside an outer
    // batch the copy is left asleep here.
    BeginBatch();
    GameObject& copy = CloneHierarchy(*this, original, parent);
    EndBatch({});
    if (!InBatch()) Awaken(copy);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    BeginBatch();
    GameObject& copy = CloneHierarchy(*this, original, parent);
    // Placed before Awaken, so Awake and OnEnable already see the final position and rotation.
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    EndBatch({});
    if (!InBatch()) Awaken(copy);
    return copy;
}

void World::EndBatch(const std::vector<GameObject*>& roots) {
    // Only the outermost batch wakes its roots; an inner one just lowers the depth.
    if (--batchDepth_ > 0) return;
    CallbackScope scope(*this);
    for (GameObject* r : roots) Awaken(*r);
}

void World::ReleaseFromList(Component& c) {
    if (!Listed(c)) return;
    auto queued = StartQueuePlace(c.listIndex_);
    if (queued != startQueue_.end() && *queued == &c) startQueue_.erase(queued);
    // Cleared and not erased, because a pass may be walking the list by index; FreeDoomed closes
    // the gaps.
    components_[c.listIndex_] = nullptr;
    componentsHaveGaps_ = true;
}

void World::DestroyComponentNow(Component& c, bool freeIt) {
    if (c.destroying_) return;
    const bool wasAwake = c.awoken_;
    DeliverDisable(c);
    c.destroying_ = true;
    // OnDestroy goes only to components that had Awake. It runs before Unregister, while
    // references to the component still resolve.
    if (wasAwake) c.OnDestroy();
    scheduler_.Forget(c);
    ReleaseFromList(c);
    c.Unregister();
    // Queued only when the component goes alone; otherwise it is freed with its object.
    if (freeIt) doomedComponents_.push_back(&c);
}

void World::Destroy(GameObject& object, float delay) {
    if (object.destroying_) return;
    if (delay > 0) {
        // Due in scaled game time, so a time scale of 0 holds the countdown. The Ref lets an
        // object destroyed sooner drop out quietly.
        timedDestroys_.push_back({Ref<GameObject>(object), time_ + delay});
        return;
    }
    CallbackScope scope(*this);
    DoomHierarchy(object);
}

// Children first; every reference to the hierarchy reads empty from here on, memory goes at frame end.
void World::DoomHierarchy(GameObject& g) {
    if (g.destroying_) return;
    g.destroying_ = true;
    for (size_t i = 0; i < g.transform_->children_.size(); ++i)
        DoomHierarchy(g.transform_->children_[i]->GetGameObject());
    // In reverse, so the Transform, added first, goes last and the others can still use it.
    for (size_t i = g.components_.size(); i-- > 0;) DestroyComponentNow(*g.components_[i], false);
    g.Unregister();
    doomedObjects_.push_back(&g);
}

void World::Destroy(Component& component) {
    // An object cannot exist without its Transform, so destroying that destroys the whole object.
    if (&component == component.GetGameObject().transform_) {
        Destroy(component.GetGameObject());
        return;
    }
    CallbackScope scope(*this);
    DestroyComponentNow(component, true);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Applied to the root, since a hierarchy shares one slot: keeping a child keeps its whole
    // tree.
    GameObject& root = object.GetTransform().Root()->GetGameObject();
    if (root.slot_ == SceneSlot::Template) return;
    SetSlot(root, SceneSlot::Persistent);
}

void World::EndOfFrame() {
    FreeDoomed();
    ActivatePendingScene();
}

void World::FreeDoomed() {
    ++callbackDepth_;  // destruction callbacks below free nothing themselves
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].due <= time_ + 1e-9) {
            Ref<GameObject> target = timedDestroys_[i].object;
            // Erased before Destroy, whose callbacks may add entries to this list. The index stays
            // put because the next entry has moved into its place.
            timedDestroys_.erase(timedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            if (target) Destroy(*target);
            continue;
        }
        ++i;
    }
    DoomLeftovers();
    --callbackDepth_;
    // Components go before objects, because their owner's component list must still exist.
    if (!doomedComponents_.empty()) {
        for (Component* c : doomedComponents_) {
            auto& list = c->gameObject_->components_;
            list.erase(std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }));
        }
        doomedComponents_.clear();
    }
    if (!doomedObjects_.empty()) {
        for (GameObject* g : doomedObjects_) {
            Transform* parent = g->transform_->parent_;
            // If the parent is going too, its child list goes with it and needs no unlinking.
            if (parent && !parent->GetGameObject().destroying_) {
                auto& siblings = parent->children_;
                siblings.erase(std::find(siblings.begin(), siblings.end(), g->transform_));
            }
        }
        doomedObjects_.clear();
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->destroying_; });
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
    }
    if (componentsHaveGaps_) {
        std::erase(components_, nullptr);
        // Closing the gaps keeps the relative order, so startQueue_ stays sorted under the new
        // indices.
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->listIndex_ = i;
        componentsHaveGaps_ = false;
    }
}

// A destruction callback may attach a child or a component to an object that is going away; they go too.
void World::DoomLeftovers() {
    // Repeated until a full sweep finds nothing, since each callback may attach something more.
    // The inner loops read the sizes anew because DoomHierarchy appends to doomedObjects_.
    for (bool found = true; found;) {
        found = false;
        for (size_t i = 0; i < doomedObjects_.size(); ++i) {
            GameObject& g = *doomedObjects_[i];
            for (size_t k = 0; k < g.components_.size(); ++k) {
                if (g.components_[k]->destroying_) continue;
                found = true;
                DestroyComponentNow(*g.components_[k], false);
            }
            for (size_t k = 0; k < g.transform_->children_.size(); ++k) {
                GameObject& child = g.transform_->children_[k]->GetGameObject();
                if (child.destroying_) continue;
                found = true;
                DoomHierarchy(child);
            }
        }
    }
}

}  // namespace vt
