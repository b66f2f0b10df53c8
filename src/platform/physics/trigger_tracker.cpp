/*
 * Turns the collider pairs found in a step into enter and leave calls. MakePair and SortPairs give
 * pairs one fixed order, which Update relies on to merge its two inputs with the sorted list
 * inside_. Update first queues the differences as events and then plays them, so callbacks run
 * only after the merge is done. Since a callback can reach Forget and change inside_, entries are
 * looked up again or copied around each call.
 */
#include "platform/physics/trigger_tracker.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace vt {
namespace {

void Tell(GameObject& object, Collider& other, bool enter) {
    if (!object.ActiveInHierarchy()) return;
    const auto& components = object.Components();
    // By index: a callback may add components to this object.
    for (size_t i = 0; i < components.size(); ++i) {
        // Fetched anew each round, because a callback that adds a component may move the list's
        // storage.
        Component* c = components[i].get();
        // An earlier callback may have destroyed either side; the remaining components are then
        // not told.
        if (!other.Alive() || !object.Alive()) return;
        if (!c->Alive()) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

// The collider's own object, then its body's object when that is a parent.
void TellSide(Collider& self, Collider& other, bool enter) {
    // Both objects are settled before the first call, so a callback that changes the attached body
    // does not change who hears this event.
    Ref<GameObject> object(self.GetGameObject());
    Rigidbody* body = self.AttachedRigidbody();
    Ref<GameObject> bodyObject(body && &body->GetGameObject() != object.Get() ? &body->GetGameObject()
                                                                              : nullptr);
    Tell(*object, other, enter);
    if (bodyObject) Tell(*bodyObject, other, enter);
}

}  // namespace

uint64_t OrderKey(const Collider& c) {
    // The index fills the high half and so decides the order first; index 2 with generation 5
    // gives 0x200000005.
    return uint64_t{c.Id().index} << 32 | c.Id().generation;
}

ColliderPair MakePair(Collider& a, Collider& b) {
    uint64_t ka = OrderKey(a), kb = OrderKey(b);
    return ka < kb ? ColliderPair{ka, kb, &a, &b} : ColliderPair{kb, ka, &b, &a};
}

void SortPairs(std::vector<ColliderPair>& pairs) {
    std::sort(pairs.begin(), pairs.end());
    // std::unique drops only neighbouring repeats, so the sort must come first.
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

std::vector<TriggerTracker::Entry>::iterator TriggerTracker::LowerBound(const ColliderPair& pair) {
    return std::lower_bound(inside_.begin(), inside_.end(), pair,
                            [](const Entry& e, const ColliderPair& p) { return e.pair < p; });
}

bool TriggerTracker::Inside(const ColliderPair& pair) const {
    auto it = std::lower_bound(inside_.begin(), inside_.end(), pair,
                               [](const Entry& e, const ColliderPair& p) { return e.pair < p; });
    return it != inside_.end() && it->pair == pair;
}

TriggerTracker::Entry* TriggerTracker::Find(const ColliderPair& pair) {
    auto it = LowerBound(pair);
    return it != inside_.end() && it->pair == pair ? &*it : nullptr;
}

void TriggerTracker::Queue(const ColliderPair& pair, bool enter) {
    // The epochs let Enter notice a collider that left the simulation between queueing and
    // delivery.
    events_.push_back({pair, enter, pair.first->epoch_, pair.second->epoch_});
}

void TriggerTracker::Update(const std::vector<ColliderPair>& touching,
                            const std::vector<ColliderPair>& swept) {
    // Merge the three sorted lists into the events of this step.
    events_.clear();
    size_t i = 0, t = 0, s = 0;
    // Each round takes the smallest pair at the three heads and advances every list that holds it.
    // With A and B inside, B and C touching and D swept, A gets a leave, B nothing, C an enter,
    // and D an enter followed by a leave.
    while (i < inside_.size() || t < touching.size() || s < swept.size()) {
        const ColliderPair* next = nullptr;
        if (i < inside_.size()) next = &inside_[i].pair;
        if (t < touching.size() && (!next || touching[t] < *next)) next = &touching[t];
        if (s < swept.size() && (!next || swept[s] < *next)) next = &swept[s];
        const ColliderPair pair = *next;
        const bool wasInside = i < inside_.size() && inside_[i].pair == pair;
        const bool isTouching = t < touching.size() && touching[t] == pair;
        const bool wasSwept = s < swept.size() && swept[s] == pair;
        if (wasInside && !isTouching) Queue(pair, false);
        if (!wasInside && (isTouching || wasSwept)) Queue(pair, true);
        if (!wasInside && !isTouching && wasSwept) Queue(pair, false);
        i += wasInside;
        t += isTouching;
        s += wasSwept;
    }
    // Callbacks may disable colliders and so change inside_; every step re-checks its pair.
    for (size_t e = 0; e < events_.size(); ++e) {
        const Event ev = events_[e];
        if (ev.enter) {
            Enter(ev);
        } else if (Entry* entry = Find(ev.pair)) {
            Entry copy = *entry;
            // Erased before the calls go out, so a callback that reaches Forget cannot end this
            // pair a second time; the copy is needed because the erase invalidates entry.
            inside_.erase(inside_.begin() + (entry - inside_.data()));
            Leave(copy, nullptr);
        }
    }
    events_.clear();
}

void TriggerTracker::Enter(const Event& e) {
    Collider& a = *e.pair.first;
    Collider& b = *e.pair.second;
    // A collider that left the simulation since the step (even if back already) does not enter.
    if (!a.InSimulation() || !b.InSimulation() || a.epoch_ != e.firstEpoch || b.epoch_ != e.secondEpoch)
        return;
    if (Find(e.pair)) return;
    // Stored with firstTold set before the first call: if that callback ends the pair, the first
    // side hears its leave and the second, which never heard an enter, stays silent.
    inside_.insert(LowerBound(e.pair), Entry{e.pair, true, false});
    TellSide(a, b, true);
    // Searched again because the callback may have inserted or erased entries, which moves the
    // others.
    Entry* entry = Find(e.pair);
    if (!entry) return;  // the first side's callback already ended it
    entry->secondTold = true;
    TellSide(b, a, true);
}

void TriggerTracker::Leave(const Entry& entry, const Collider* quiet) {
    Collider& a = *entry.pair.first;
    Collider& b = *entry.pair.second;
    if (entry.firstTold && &a != quiet) TellSide(a, b, false);
    if (entry.secondTold && &b != quiet) TellSide(b, a, false);
}

void TriggerTracker::Forget(Collider& collider, LeaveNotice notice) {
    const uint64_t key = OrderKey(collider);
    for (;;) {
        // The search restarts after every removal, since the leave callbacks may change inside_
        // and invalidate any iterator.
        auto it = std::find_if(inside_.begin(), inside_.end(),
                               [key](const Entry& e) { return e.pair.low == key || e.pair.high == key; });
        if (it == inside_.end()) return;
        Entry copy = *it;
        inside_.erase(it);
        if (notice != LeaveNotice::None) Leave(copy, notice == LeaveNotice::Partners ? &collider : nullptr);
    }
}

}  // namespace vt
