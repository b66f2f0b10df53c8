/*
 * Builds the default ad service: the local provider, given the world and the configured settings.
 */
#include "platform/services/ads.h"

#include "platform/services/local_ad_mediation.h"
#include "platform/services/service_settings.h"

namespace vt {

Ads::Ads(World& world)
    : service_(std::make_unique<LocalAdMediation>(world, world.System<ServiceConfig>().Settings())) {}

}  // namespace vt
