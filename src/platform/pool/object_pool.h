#pragma once
// Reuses copies of templates (bullets, pickups, effects). A returned object is deactivated and kept on
// its template's free list; Spawn takes the most recently returned one, or makes a copy only when the
// list is empty. Once warm, spawning and returning allocate nothing. Objects that someone destroyed
// (a scene load, say) simply drop out of the lists.

#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace vt {

class ObjectPool final : public WorldSystem {
public:
    explicit ObjectPool(World& world) : world_(world) {}

    // Places the object (position and rotation in world space) and activates it: it gets OnEnable,
    // and Awake the first time. Its local scale is the template's.
    GameObject& Spawn(const GameObject& tmpl, Vec3 pos, Quat rot, Transform* parent = nullptr);
    // Deactivates the object (OnDisable) and keeps it for the next Spawn of its template. Returning an
    // object twice does nothing; an object the pool did not make is only deactivated, with a warning.
    void Return(GameObject& object);
    // Returns the object after `delay` seconds of game time, unless it was returned (and perhaps
    // spawned again) in the meantime.
    void Return(GameObject& object, float delay);
    // Makes inactive copies up front, so that the first spawns need not; they get Awake at first spawn.
    void Prewarm(const GameObject& tmpl, int count);
    // Copies of the template waiting on its free list.
    size_t FreeCount(const GameObject& tmpl) const;

    void Update(float dt) override;
    void BeforeSceneAwake() override;

private:
    struct Pool {
        ObjectId tmpl;
        Vec3 scale;
        std::vector<Ref<GameObject>> free;
    };
    struct Member {
        ObjectId id;
        uint32_t pool = 0;
        uint32_t spawns = 0;  // tells a delayed return which spawn it belongs to
        bool inPool = false;
    };
    struct DelayedReturn {
        Ref<GameObject> object;
        uint32_t spawns;
        double due;
    };
    uint32_t PoolOf(const GameObject& tmpl);
    const Pool* FindPool(const GameObject& tmpl) const;
    GameObject& MakeInactiveCopy(const GameObject& tmpl, uint32_t pool);
    Member* MemberOf(const GameObject& object);

    World& world_;
    std::vector<Pool> pools_;
    std::unordered_map<uint32_t, Member> members_;  // by object index
    std::vector<DelayedReturn> delayed_;
};

}  // namespace vt
