#pragma once
// The game's outside services as recording twins, installed in a test world before anything uses them:
// the test makes ad units ready, fails loads, plays shown videos, answers connectivity checks and reads
// every analytics call in order.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/http.h"
#include "platform/services/recording_ad_mediation.h"
#include "platform/services/recording_analytics.h"
#include "platform/services/recording_http_client.h"
#include "platform/services/service_settings.h"
#include "support/test_world.h"

namespace test {

inline vt::ServiceSettings TestServiceSettings(bool adsOn = true) {
    vt::ServiceSettings s;
    s.sdkKey = adsOn ? std::string(86, 'k') : "";
    s.interstitialUnitId = "00000000000000aa";
    s.rewardedUnitId = "00000000000000bb";
    s.networkName = "TestNetwork";
    s.connectivityUrl = "http://connectivity.test/";
    return s;
}

struct RecordedServices {
    explicit RecordedServices(TestWorld& w, vt::ServiceSettings settings = TestServiceSettings()) {
        w->AddSystem(std::make_unique<vt::ServiceConfig>(std::move(settings)));
        auto mediation = std::make_unique<vt::RecordingAdMediation>([&w] { return w->Time(); });
        ads = mediation.get();
        w->AddSystem(std::make_unique<vt::Ads>(std::move(mediation)));
        w->AddSystem(analytics.MakeSystem());
        auto client = std::make_unique<vt::RecordingHttpClient>();
        http = client.get();
        w->AddSystem(std::make_unique<vt::Http>(std::move(client)));
    }

    // The calls of one service, or of all when empty.
    std::vector<vt::AnalyticsCall> Calls(const std::string& service = "") const {
        std::vector<vt::AnalyticsCall> out;
        for (const vt::AnalyticsCall& c : analytics.Calls())
            if (service.empty() || c.service == service) out.push_back(c);
        return out;
    }

    vt::RecordingAdMediation* ads = nullptr;
    vt::RecordingAnalytics analytics;
    vt::RecordingHttpClient* http = nullptr;
};

}  // namespace test
