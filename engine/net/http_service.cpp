/*
 * Holds the one HTTP client behind the service, built on libcurl or handed in, and swaps it on
 * request.
 */
#include "engine/net/http_service.h"

#include <utility>

#include "engine/core/assert.h"
#include "engine/net/curl_http_client.h"

namespace engine {

HttpService::HttpService(MainThreadQueue& queue)
    : m_client(std::make_unique<CurlHttpClient>(queue)) {}

HttpService::HttpService(std::unique_ptr<HttpClient> client) {
    Install(std::move(client));
}

void HttpService::Install(std::unique_ptr<HttpClient> client) {
    MW_ASSERT(client, "HttpService::Install needs a client; the service always has one");
    // Destroys the old client first; move assignment alone would store the new pointer before
    // deleting it.
    m_client.reset();
    m_client = std::move(client);
}

} // namespace engine
