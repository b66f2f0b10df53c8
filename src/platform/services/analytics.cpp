/*
 * Sets up the three file-backed analytics services in one folder below the save directory, with an
 * exporter when a collector URL is configured.
 */
#include "platform/services/analytics.h"

#include "platform/services/analytics_exporter.h"
#include "platform/services/file_analytics_services.h"
#include "platform/services/service_settings.h"
#include "platform/storage/save_stores.h"

namespace vt {
namespace {

JsonLinesLogOptions LogOptions(World& world) {
    JsonLinesLogOptions options;
    const std::string& collector = world.System<ServiceConfig>().Settings().collectorUrl;
    if (!collector.empty()) options.exporter = std::make_shared<AnalyticsExporter>(collector);
    return options;
}

}  // namespace

Analytics::Analytics(World& world) {
    const std::filesystem::path folder = world.System<SaveStores>().Directory() / kAnalyticsFolder;
    const JsonLinesLogOptions options = LogOptions(world);
    // Each service receives a copy of the options, and the copies point to the same exporter, so
    // all three share one queue and one sending thread.
    metrics_ = std::make_unique<FileMetricsService>(folder, options);
    progression_ = std::make_unique<FileProgressionService>(folder, options);
    eventLog_ = std::make_unique<FileEventLogService>(folder, options);
}

}  // namespace vt
