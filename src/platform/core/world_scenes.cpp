// Scene loads: blocking at the end of the frame, or in the background with activation held back.

#include "platform/core/content_loader.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace vt {

std::filesystem::path World::ScenePath(std::string_view name) const {
    return assets_->Resolve("scenes/" + std::string(name) + ".json");
}

void World::LoadScene(std::string_view name) {
    pendingScene_ = name;
    hasPendingScene_ = true;
    pendingAsync_.reset();
    if (!inFrame_ && callbackDepth_ == 0) ActivatePendingScene();
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoad>();
    op->sceneName = name;
    pendingAsync_ = op;
    hasPendingScene_ = false;
    asyncRequestFrame_ = frame_;
    return op;
}

void World::ActivatePendingScene() {
    if (hasPendingScene_) {
        hasPendingScene_ = false;
        SwapScene(pendingScene_);
        return;
    }
    if (!pendingAsync_ || frame_ <= asyncRequestFrame_) return;
    // Read in the background by now; waits for the caller's permission.
    pendingAsync_->progress = 0.9f;
    if (!pendingAsync_->allowSceneActivation) return;
    std::shared_ptr<SceneLoad> op = std::move(pendingAsync_);
    SwapScene(op->sceneName);
    op->progress = 1;
    op->isDone = true;
}

void World::SwapScene(const std::string& name) {
    // Free the old scene at once; the new one is built on a clean list.
    std::vector<GameObject*> oldRoots;
    for (auto& g : objects_) {
        if (g->slot_ == SceneSlot::Active && !g->transform_->parent_) oldRoots.push_back(g.get());
    }
    const bool wasInFrame = inFrame_;
    inFrame_ = true;
    for (GameObject* g : oldRoots) Destroy(*g);
    inFrame_ = wasInFrame;
    FreeDoomed();

    sceneName_ = name;
    sceneErrors_.clear();
    BeginBatch();
    std::vector<GameObject*> roots = LoadSceneFile(*this, ScenePath(name), sceneErrors_);
    ForEachSystem([&](WorldSystem& s) { s.BeforeSceneAwake(); });
    EndBatch(roots);
    for (const std::string& e : sceneErrors_) Log::Error(e);
    Log::Info("scene '" + name + "' loaded");
}

}  // namespace vt
