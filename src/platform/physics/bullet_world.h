#pragma once
// Private to the physics folder: Bullet's world and dispatcher as a scene runs them. The scene's own pass
// over bounds replaces Bullet's (see BulletScene::UpdateBounds); pairs whose shapes ended out of contact
// reach skip the narrow-phase search; and the solver takes contacts in a fixed order, so that nothing about
// how or when pairs were found changes how bodies move.

#include <memory>

#include <btBulletDynamicsCommon.h>

namespace vt {

class BulletScene;

std::unique_ptr<btCollisionDispatcher> MakeDispatcher(btCollisionConfiguration& config);

class SweptWorld final : public btDiscreteDynamicsWorld {
public:
    SweptWorld(BulletScene& scene, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
               btConstraintSolver* solver, btCollisionConfiguration* config);

    void updateAabbs() override;
    void solveConstraints(btContactSolverInfo& info) override;

private:
    BulletScene& scene_;
};

}  // namespace vt
