#pragma once
// Small builders for physics tests: objects with one collider, kinematic movers, a trigger log.

#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/test_world.h"

namespace physics_test {

// Records "Self+Other" on enter and "Self-Other" on leave into a shared list.
class TriggerLog : public vt::Component {
    VT_TYPE(TriggerLog, vt::Component)

public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(vt::Collider& other) override { Write('+', other); }
    void OnTriggerExit(vt::Collider& other) override { Write('-', other); }

private:
    void Write(char sign, vt::Collider& other) {
        log->push_back(GetGameObject().name + sign + other.GetGameObject().name);
    }
};

// Moves its object by a fixed velocity every frame (or every physics step), as bullets and agents do in
// their own code.
class ConstantMover : public vt::Component {
    VT_TYPE(ConstantMover, vt::Component)

public:
    vt::Vec3 velocity;
    bool perStep = false;

protected:
    void Update() override {
        if (!perStep) GetTransform().Translate(velocity * GetWorld().DeltaTime());
    }
    void FixedUpdate() override {
        if (perStep) GetTransform().Translate(velocity * GetWorld().FixedDeltaTime());
    }
};

template <class C>
C& AddCollider(test::TestWorld& w, const std::string& name, vt::Vec3 position, int layer = 0,
               bool trigger = false, vt::Transform* parent = nullptr) {
    vt::GameObject& go = w.Create(name, parent);
    go.layer = layer;
    go.GetTransform().SetPosition(position);
    C& c = go.AddComponent<C>();
    c.isTrigger = trigger;
    return c;
}

inline vt::Rigidbody& AddBody(vt::Collider& c, bool kinematic) {
    vt::Rigidbody& body = c.GetGameObject().AddComponent<vt::Rigidbody>();
    body.isKinematic = kinematic;
    return body;
}

inline TriggerLog& Listen(vt::Component& on, std::vector<std::string>& log) {
    TriggerLog& t = on.GetGameObject().AddComponent<TriggerLog>();
    t.log = &log;
    return t;
}

}  // namespace physics_test
