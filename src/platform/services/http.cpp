/*
 * Gives the world's HTTP system a threaded client by default.
 */
#include "platform/services/http.h"

#include "platform/services/threaded_http_client.h"

namespace vt {

Http::Http(World&) : client_(std::make_unique<ThreadedHttpClient>()) {}

}  // namespace vt
