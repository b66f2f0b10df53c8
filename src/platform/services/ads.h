#pragma once
// The world's ad mediation service: the local provider configured by the operator's settings unless a
// test installs another (world.AddSystem before first use).

#include <memory>

#include "platform/core/world.h"
#include "platform/services/ad_mediation.h"

namespace vt {

class Ads final : public WorldSystem {
public:
    explicit Ads(World& world);
    explicit Ads(std::unique_ptr<AdMediationService> service) : service_(std::move(service)) {}
    AdMediationService& Service() { return *service_; }
    void Update(float) override { service_->Update(); }

private:
    std::unique_ptr<AdMediationService> service_;
};

}  // namespace vt
