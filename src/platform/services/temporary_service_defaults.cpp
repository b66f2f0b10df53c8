// Until the local ad provider lands: every world's ad mediation is the recording twin, which never
// loads a video, so the game runs as if no video were ever ready.

#include "platform/services/ads.h"
#include "platform/services/recording_ad_mediation.h"

namespace vt {

Ads::Ads(World&) : service_(std::make_unique<RecordingAdMediation>()) {}

}  // namespace vt
