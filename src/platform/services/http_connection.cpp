/*
 * Wraps one httplib client bound to the host and path of a single address. The constructor splits
 * the address once; Get and Post then send to the stored path and turn the library's result into
 * true, or into false with a reason. An address that does not split leaves the client null, which
 * both requests report as an error and Interrupt ignores.
 */
#include "platform/services/http_connection.h"

#include <httplib.h>

namespace vt {
namespace {

const char* const kNotAnAddress = "not an address http://host[:port][/path]";

struct Target {
    std::string origin;  // "http://host[:port]"; empty when the address is not one of ours
    std::string path;    // "/..." ("/" when the address has none)
};

Target SplitUrl(const std::string& url) {
    const std::string scheme = "http://";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also refuses a bare scheme and an empty host.
    if (url.rfind(scheme, 0) != 0 || url.size() == scheme.size() || url[scheme.size()] == '/') return {};
    // The search starts past the scheme, whose own slashes would match otherwise: host:80/a/b
    // gives the path /a/b.
    const size_t slash = url.find('/', scheme.size());
    if (slash == std::string::npos) return {url, "/"};
    return {url.substr(0, slash), url.substr(slash)};
}

std::string Describe(const httplib::Result& result) {
    if (!result) return "no answer (" + httplib::to_string(result.error()) + ")";
    return "status " + std::to_string(result->status);
}

}  // namespace

struct HttpConnection::Impl {
    Impl(const Target& target, HttpTimeouts timeouts) : path(target.path) {
        // The library's client throws on a scheme it does not serve, or looks up an empty host.
        if (target.origin.empty()) return;
        client = std::make_unique<httplib::Client>(target.origin);
        client->set_connection_timeout(timeouts.connect);
        client->set_read_timeout(timeouts.read);
        client->set_write_timeout(timeouts.read);
        client->set_keep_alive(true);
    }
    std::string path;
    std::unique_ptr<httplib::Client> client;  // null for an address that is not http://host...
};

HttpConnection::HttpConnection(const std::string& url, HttpTimeouts timeouts)
    : impl_(std::make_unique<Impl>(SplitUrl(url), timeouts)) {}

HttpConnection::~HttpConnection() = default;

bool HttpConnection::Get(std::string& error) {
    if (!impl_->client) {
        error = kNotAnAddress;
        return false;
    }
    const httplib::Result result = impl_->client->Get(impl_->path);
    // The result is false when no response arrived, so it is tested before the status is read. A
    // 302 passes here, while Post refuses it.
    if (result && result->status < 400) return true;
    error = Describe(result);
    return false;
}

bool HttpConnection::Post(const std::string& body, const std::string& contentType, std::string& error) {
    if (!impl_->client) {
        error = kNotAnAddress;
        return false;
    }
    const httplib::Result result = impl_->client->Post(impl_->path, body, contentType);
    if (result && result->status >= 200 && result->status < 300) return true;
    error = Describe(result);
    return false;
}

void HttpConnection::Interrupt() {
    if (impl_->client) impl_->client->stop();
}

}  // namespace vt
