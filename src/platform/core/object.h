#pragma once
// Every scene object and component is an Object with a generation-checked id. Code and content keep
// Ref<T> handles, never raw pointers across frames: a Ref reads as empty once its target is destroyed.

#include <cstddef>
#include <cstdint>

namespace vt {

class TypeInfo;

struct ObjectId {
    uint32_t index = 0;  // 0 means none
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const TypeInfo& GetType() const = 0;
    ObjectId Id() const { return id_; }
    // False from the moment destruction is requested, even while the memory is still held.
    bool Alive() const;

    // Looks an id up; null once the object is destroyed.
    static Object* Find(ObjectId id);

protected:
    // Called by the world when destruction is requested: every Ref to this object reads empty from now on.
    void Unregister();
    friend class World;

private:
    ObjectId id_;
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

    T* Get() const { return static_cast<T*>(Object::Find(id_)); }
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
