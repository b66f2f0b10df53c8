#include "platform/core/object.h"

#include <vector>

namespace vt {
namespace {

// Process-wide slot table. Index 0 is never handed out, so an all-zero id means none.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> free;
};

Registry& Slots() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = Slots();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
}

Object::~Object() {
    Unregister();
}

void Object::Unregister() {
    if (!id_) return;
    Registry& r = Slots();
    Slot& s = r.slots[id_.index];
    if (s.object == this && s.generation == id_.generation) {
        s.object = nullptr;
        ++s.generation;
        r.free.push_back(id_.index);
    }
}

bool Object::Alive() const {
    return Find(id_) == this;
}

Object* Object::Find(ObjectId id) {
    if (!id) return nullptr;
    Registry& r = Slots();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace vt
