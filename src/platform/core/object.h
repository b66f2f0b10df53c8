#pragma once
// Every scene object and component is an Object with a generation-checked id. Code and content keep
// Ref<T> handles, never raw pointers across frames: a Ref reads as empty once its target is destroyed.
//
// The slot table belongs to a world: an id names its world (a slot in a small table of live worlds and
// that slot's generation), the object's slot in that world and the slot's generation. So two worlds in
// one process never see each other's objects, and a Ref into a destroyed world reads empty. The engine
// is single-threaded: worlds are made, stepped and destroyed on one thread.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace vt {

class TypeInfo;

struct ObjectId {
    uint32_t index = 0;  // 0 means none
    uint32_t generation = 0;
    uint32_t world = 0;  // live-world slot in the low bits, that slot's generation above
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const TypeInfo& GetType() const = 0;
    // Empty until the world registers the object (at creation).
    ObjectId Id() const { return id_; }
    // False from the moment destruction is requested, even while the memory is still held.
    bool Alive() const;

protected:
    // Called by the world when destruction is requested: every Ref to this object reads empty from now on.
    void Unregister();
    friend class World;

private:
    friend class ObjectRegistry;
    ObjectId id_;
};

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// What a Ref needs to resolve an id of one live world; the world's registry keeps it current.
struct LiveWorld {
    uint32_t number = 0;  // the world number its ids carry; kept after release so the next one differs
    uint32_t count = 0;   // 0 once the world is gone
    const ObjectSlot* slots = nullptr;
};

inline constexpr uint32_t kMaxLiveWorlds = 256;
extern LiveWorld liveWorlds[kMaxLiveWorlds];

// Inline: every Ref::Get is one table read, one bounds check and one generation check.
inline Object* Resolve(ObjectId id) {
    const LiveWorld& w = liveWorlds[id.world % kMaxLiveWorlds];
    if (w.number != id.world || id.index >= w.count) return nullptr;
    const ObjectSlot& s = w.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace detail

// One world's slot table. It takes a slot in the live-world table for its lifetime; releasing it makes
// every id of the world read empty, even ids of objects that are never unregistered one by one.
class ObjectRegistry {
public:
    ObjectRegistry();
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // Gives a new object its id in this world.
    void Register(Object& object);
    // Looks an id up; null once the object is destroyed, and for ids of any other world.
    Object* Find(ObjectId id) const { return id.world == number_ ? detail::Resolve(id) : nullptr; }
    uint32_t WorldNumber() const { return number_; }

private:
    friend class Object;
    void Release(const Object& object);
    void Publish();

    std::vector<detail::ObjectSlot> slots_;
    std::vector<uint32_t> free_;
    uint32_t liveSlot_ = 0;
    uint32_t number_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->Id() : ObjectId{}) {}
    Ref(T& target) : id_(target.Id()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(other.Id()) {}

    T* Get() const { return static_cast<T*>(detail::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    ObjectId id_;
};

}  // namespace vt
