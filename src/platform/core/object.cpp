#include "platform/core/object.h"

#include <cstdlib>
#include <string>

#include "platform/core/log.h"

namespace vt {

namespace detail {
LiveWorld liveWorlds[kMaxLiveWorlds];
}  // namespace detail

namespace {

// The registry behind each live-world slot, for unregistering; Refs never need it.
ObjectRegistry* owners[detail::kMaxLiveWorlds];

// World numbers: the slot in the low bits, the slot's generation (24 bits) above.
constexpr uint32_t kGenerations = uint32_t{1} << 24;
static_assert(uint64_t{kGenerations} * detail::kMaxLiveWorlds == uint64_t{1} << 32);

}  // namespace

// Index 0 is never handed out, so an all-zero id means none.
ObjectRegistry::ObjectRegistry() : slots_(1) {
    while (liveSlot_ < detail::kMaxLiveWorlds && owners[liveSlot_]) ++liveSlot_;
    if (liveSlot_ == detail::kMaxLiveWorlds) {
        Log::Error("ObjectRegistry: more than " + std::to_string(detail::kMaxLiveWorlds) +
                   " worlds alive at once; destroy one before making another");
        std::abort();
    }
    owners[liveSlot_] = this;
    // A new generation of the slot, so ids of the world that held it before stay empty. Never 0, so an
    // all-zero id cannot match a live world.
    uint32_t generation = (detail::liveWorlds[liveSlot_].number / detail::kMaxLiveWorlds + 1) % kGenerations;
    if (generation == 0) generation = 1;
    number_ = generation * detail::kMaxLiveWorlds + liveSlot_;
    detail::liveWorlds[liveSlot_].number = number_;
    Publish();
}

ObjectRegistry::~ObjectRegistry() {
    detail::liveWorlds[liveSlot_].count = 0;
    detail::liveWorlds[liveSlot_].slots = nullptr;
    owners[liveSlot_] = nullptr;
}

void ObjectRegistry::Publish() {
    detail::liveWorlds[liveSlot_].count = static_cast<uint32_t>(slots_.size());
    detail::liveWorlds[liveSlot_].slots = slots_.data();
}

void ObjectRegistry::Register(Object& object) {
    if (object.id_) std::abort();  // an object belongs to one world, registered once
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(detail::ObjectSlot{});
        Publish();
    }
    slots_[index].object = &object;
    object.id_ = {index, slots_[index].generation, number_};
}

void ObjectRegistry::Release(const Object& object) {
    detail::ObjectSlot& s = slots_[object.id_.index];
    if (s.object != &object || s.generation != object.id_.generation) return;
    s.object = nullptr;
    ++s.generation;
    free_.push_back(object.id_.index);
}

Object::~Object() {
    Unregister();
}

void Object::Unregister() {
    if (!id_) return;
    ObjectRegistry* owner = owners[id_.world % detail::kMaxLiveWorlds];
    if (owner && owner->number_ == id_.world) owner->Release(*this);
}

bool Object::Alive() const {
    return id_ && detail::Resolve(id_) == this;
}

}  // namespace vt
