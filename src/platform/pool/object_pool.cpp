/*
 * Keeps one pool per template and a member record for each copy it made, keyed by object index.
 * Spawn takes a live copy from the free list or builds an inactive one, places it and then
 * activates it; Return puts it back. Delayed returns wait in delayed_ until Update finds them due,
 * and the member's spawn count shows whether they still apply. BeforeSceneAwake drops what died
 * with the old scene and renumbers the pools, so pool indices must not be kept across it.
 */
#include "platform/pool/object_pool.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace vt {

uint32_t ObjectPool::PoolOf(const GameObject& tmpl) {
    for (size_t i = 0; i < pools_.size(); ++i) {
        if (pools_[i].tmpl == tmpl.Id()) return static_cast<uint32_t>(i);
    }
    // The scale is read once, when the pool is made, and every later spawn uses that value.
    pools_.push_back({tmpl.Id(), tmpl.GetTransform().LocalScale(), {}});
    return static_cast<uint32_t>(pools_.size() - 1);
}

const ObjectPool::Pool* ObjectPool::FindPool(const GameObject& tmpl) const {
    for (const Pool& p : pools_) {
        if (p.tmpl == tmpl.Id()) return &p;
    }
    return nullptr;
}

ObjectPool::Member* ObjectPool::MemberOf(const GameObject& object) {
    auto it = members_.find(object.Id().index);
    // The map is keyed by index alone, so the full id is compared to reject a record left by an
    // earlier object with the same index.
    return it != members_.end() && it->second.id == object.Id() ? &it->second : nullptr;
}

GameObject& ObjectPool::MakeInactiveCopy(const GameObject& tmpl, uint32_t pool) {
    // Built inside a batch and switched off before the batch ends, so the copy wakes only when spawned.
    world_.BeginBatch();
    GameObject& copy = world_.Instantiate(tmpl);
    copy.SetActive(false);
    world_.EndBatch({});
    members_[copy.Id().index] = Member{copy.Id(), pool, 0, false};
    return copy;
}

GameObject& ObjectPool::Spawn(const GameObject& tmpl, Vec3 pos, Quat rot, Transform* parent) {
    const uint32_t poolIndex = PoolOf(tmpl);
    Pool& pool = pools_[poolIndex];
    GameObject* object = nullptr;
    while (!object && !pool.free.empty()) {
        object = pool.free.back().Get();  // destroyed copies read as null and are skipped
        pool.free.pop_back();
    }
    if (!object) object = &MakeInactiveCopy(tmpl, poolIndex);
    Member& member = *MemberOf(*object);
    member.inPool = false;
    // Outdates pending delayed returns: one recorded at count 1 no longer matches once the object
    // is spawned again with count 2.
    ++member.spawns;

    // Placed while still inactive, so that OnEnable already sees where the object is.
    Transform& t = object->GetTransform();
    t.SetParent(parent, false);
    t.SetPosition(pos);
    t.SetRotation(rot);
    t.SetLocalScale(pool.scale);
    object->SetActive(true);
    return *object;
}

void ObjectPool::Return(GameObject& object) {
    Member* member = MemberOf(object);
    if (!member) {
        Log::Warning("Object '" + object.Path() + "' was not made by the object pool; deactivated instead");
        object.SetActive(false);
        return;
    }
    if (member->inPool) return;
    // Marked before deactivation, so an OnDisable that returns the same object again stops at the
    // check above and does not list it twice.
    member->inPool = true;
    pools_[member->pool].free.emplace_back(object);
    object.SetActive(false);
}

void ObjectPool::Return(GameObject& object, float delay) {
    const Member* member = MemberOf(object);
    if (!member) {
        Return(object);
        return;
    }
    delayed_.push_back({Ref<GameObject>(object), member->spawns, world_.Time() + delay});
}

void ObjectPool::Prewarm(const GameObject& tmpl, int count) {
    const uint32_t poolIndex = PoolOf(tmpl);
    // A negative count is clamped to 0 here, as the cast to size_t would make it huge; the loop
    // then does not run.
    pools_[poolIndex].free.reserve(pools_[poolIndex].free.size() + static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        GameObject& copy = MakeInactiveCopy(tmpl, poolIndex);
        // New copies start out marked as in use, so one going straight to the free list needs the
        // flag set here.
        MemberOf(copy)->inPool = true;
        pools_[poolIndex].free.emplace_back(copy);
    }
}

size_t ObjectPool::FreeCount(const GameObject& tmpl) const {
    const Pool* pool = FindPool(tmpl);
    if (!pool) return 0;
    // Counts only live references, because destroyed copies stay listed until Spawn pops them or a
    // scene load clears them.
    return static_cast<size_t>(
        std::count_if(pool->free.begin(), pool->free.end(), [](auto& r) { return bool(r); }));
}

void ObjectPool::Update(float) {
    const double now = world_.Time();
    for (size_t i = 0; i < delayed_.size();) {
        // The small tolerance accepts a due time that rounding has put just past now.
        if (delayed_[i].due > now + 1e-9) {
            ++i;
            continue;
        }
        // Copied out and removed before Return, whose callbacks may add delayed returns. The last
        // entry fills the gap, so i stays put to check it next.
        const DelayedReturn due = delayed_[i];
        delayed_[i] = delayed_.back();
        delayed_.pop_back();
        GameObject* object = due.object.Get();
        const Member* member = object ? MemberOf(*object) : nullptr;
        if (member && member->spawns == due.spawns) Return(*object);
    }
}

void ObjectPool::BeforeSceneAwake() {
    // The old scene's copies are gone; forget them rather than skipping them one spawn at a time.
    for (Pool& pool : pools_) std::erase_if(pool.free, [](const Ref<GameObject>& r) { return !r; });
    std::erase_if(members_, [this](const auto& entry) { return !world_.FindObject(entry.second.id); });
    std::erase_if(delayed_, [](const DelayedReturn& d) { return !d.object; });

    // So are the pools of templates that lived in the old scene, unless a copy of theirs survived.
    std::vector<bool> used(pools_.size(), false);
    for (auto& [index, member] : members_) used[member.pool] = true;
    std::vector<uint32_t> moved(pools_.size());
    uint32_t kept = 0;
    for (uint32_t i = 0; i < pools_.size(); ++i) {
        // A pool stays if a surviving copy refers to it or its template still exists.
        if (!used[i] && !world_.FindObject(pools_[i].tmpl)) continue;
        // With pools 0, 1 and 2 and pool 1 dropped, pool 2 moves to 1, and its members are
        // renumbered from 2 to 1 below.
        moved[i] = kept;
        if (kept != i) pools_[kept] = std::move(pools_[i]);
        ++kept;
    }
    pools_.resize(kept);
    for (auto& [index, member] : members_) member.pool = moved[member.pool];
}

}  // namespace vt
