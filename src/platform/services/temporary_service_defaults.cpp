// Until the real providers land: every world's ad mediation, analytics and HTTP client are the
// recording twins, which never load a video, never complete the event log's check and never answer a
// request, so the game runs as if offline.

#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/http.h"
#include "platform/services/recording_ad_mediation.h"
#include "platform/services/recording_analytics.h"
#include "platform/services/recording_http_client.h"

namespace vt {

Ads::Ads(World&) : service_(std::make_unique<RecordingAdMediation>()) {}

Analytics::Analytics(World&) {
    const RecordingAnalytics record;
    metrics_ = record.NewMetrics();
    progression_ = record.NewProgression();
    eventLog_ = record.NewEventLog();
}

Http::Http(World&) : client_(std::make_unique<RecordingHttpClient>()) {}

}  // namespace vt
