#pragma once
// HTTP POSTs that never hold up a frame. A send is started on the main thread, runs on a worker,
// and its outcome comes back through the engine's main-thread queue between frames; a routine
// waits for it with `co_await WaitForHttp{request}`, which counts frames, not scaled time, so it
// also ends while the time scale is 0.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/coroutine.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// What became of one send. Written on the main thread only, when the outcome is delivered.
struct HttpResponse {
    bool completed = false; ///< a status line came back (any status)
    long status = 0;        ///< the HTTP status code, 0 when there was none
    std::string body;       ///< the answer's body (capped; see HttpClient)
    /// Why there was no answer (refused, timed out, bad certificate, abandoned at shutdown…),
    /// or why a completed one broke off (its body cut at the cap). Empty for a whole answer.
    std::string error;
};

/// One send in flight or finished; shared by the client and whoever waits for it.
class HttpRequest {
public:
    /// True once the outcome has been delivered on the main thread.
    bool done() const { return m_done; }
    const HttpResponse& response() const { return m_response; }
    const std::string& url() const { return m_url; }

private:
    friend class HttpClient;
    friend struct WaitForHttp;
    std::string m_url;
    HttpResponse m_response;
    bool m_done = false;
};

/// The sends of one engine. At most `kMaxInFlight` at once; the client that goes (engine
/// teardown) gives those still running up to two seconds to finish and abandons the rest.
/// Sends are never retried and redirects are not followed (a 3xx comes back as it is).
class HttpClient {
public:
    static constexpr std::size_t kMaxInFlight = 64;

    virtual ~HttpClient() = default;

    /// Starts a POST of `body` with `headers`. Returns nothing — and sends nothing — when the
    /// address is not allowed (IsAllowedHttpAddress; a warning names why) or kMaxInFlight sends
    /// are already running (one warning per run of dropped sends). A client that cannot send at
    /// all (its HTTP library is missing) takes each send and fails it, as when the network is
    /// down. Main thread only.
    virtual std::shared_ptr<const HttpRequest> Post(std::string url, std::string body,
                                                    HttpHeaders headers) = 0;
    /// Sends started and not yet delivered.
    virtual std::size_t inFlight() const = 0;

protected:
    /// For implementations: a fresh request for `url`, and its outcome delivered (main thread).
    static std::shared_ptr<HttpRequest> NewRequest(std::string url) {
        auto request = std::make_shared<HttpRequest>();
        request->m_url = std::move(url);
        return request;
    }
    static void Finish(HttpRequest& request, HttpResponse response) {
        request.m_response = std::move(response);
        request.m_done = true;
    }
};

/// https:// anywhere, or http:// to a loopback host (127.0.0.0/8, ::1, localhost), with a host
/// and no user information. Otherwise false and `why` says what is wrong.
bool IsAllowedHttpAddress(std::string_view url, std::string* why = nullptr);

/// Resumes the awaiting routine in the first frame slot after `request` is done (at once when
/// it already is, or when there is no request).
struct WaitForHttp {
    // Not an aggregate: GCC 12 destroys an aggregate awaiter that owns something twice when it
    // is built inside the co_await expression (`co_await WaitForHttp{request}`).
    explicit WaitForHttp(std::shared_ptr<const HttpRequest> r) noexcept : request(std::move(r)) {}
    std::shared_ptr<const HttpRequest> request;
    bool await_ready() const noexcept { return !request || request->done(); }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace engine
