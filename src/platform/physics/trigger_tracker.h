#pragma once
// Trigger bookkeeping: which collider pairs are inside each other, and the enter and leave calls.
//
// A pair counts as inside when a trigger touches a solid collider; two triggers never do. After each step the
// pairs touching now (plus those a fast trigger swept through between two steps) are compared with the pairs
// inside before, and the calls go out in the pairs' order (by collider ids, lower id first; a swept-through
// pair gets its enter and then its leave). Each call goes to every component of the collider's object and,
// when the collider belongs to a body on a parent object, of the body's object. A collider that leaves the
// simulation (disabled, deactivated, destroyed) ends its pairs at once, with leave calls to the partners.

#include <cstdint>
#include <vector>

namespace vt {

class Collider;

struct ColliderPair {
    uint64_t low = 0, high = 0;  // the two colliders' ids, ordered
    Collider* first = nullptr;   // the one with the lower id
    Collider* second = nullptr;

    friend bool operator<(const ColliderPair& a, const ColliderPair& b) {
        return a.low != b.low ? a.low < b.low : a.high < b.high;
    }
    friend bool operator==(const ColliderPair& a, const ColliderPair& b) {
        return a.low == b.low && a.high == b.high;
    }
};

// Colliders sort by id: the order of trigger calls and of query results.
uint64_t OrderKey(const Collider& c);
ColliderPair MakePair(Collider& a, Collider& b);
// Sorts and drops repeats.
void SortPairs(std::vector<ColliderPair>& pairs);

// Who hears the leave calls when a collider leaves the simulation.
enum class LeaveNotice { None, Partners, Everyone };

class TriggerTracker {
public:
    // Both lists sorted and free of repeats.
    void Update(const std::vector<ColliderPair>& touching, const std::vector<ColliderPair>& swept);
    void Forget(Collider& collider, LeaveNotice notice);
    // Inside since the last update.
    bool Inside(const ColliderPair& pair) const;

private:
    struct Entry {
        ColliderPair pair;
        bool firstTold = false;  // each side hears leave only if it heard enter
        bool secondTold = false;
    };
    struct Event {
        ColliderPair pair;
        bool enter;
        uint32_t firstEpoch, secondEpoch;
    };
    std::vector<Entry>::iterator LowerBound(const ColliderPair& pair);
    Entry* Find(const ColliderPair& pair);
    void Enter(const Event& e);
    void Leave(const Entry& entry, const Collider* quiet);
    void Queue(const ColliderPair& pair, bool enter);

    std::vector<Entry> inside_;  // sorted by pair
    std::vector<Event> events_;
};

}  // namespace vt
