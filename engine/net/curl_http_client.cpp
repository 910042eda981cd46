#include "engine/net/curl_http_client.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/net/http_address.h"

namespace engine {
namespace {

/// libcurl, loaded and set up once per process before the first handle; never undone, since
/// another engine (tests make many) may start sends later. nullptr and `whyNot` when it cannot be.
const CurlApi* ReadyCurl(std::string& whyNot) {
    static std::string problem;
    static const CurlApi* const curl = [] {
        const CurlApi* api = LoadCurl(&problem);
        if (api && api->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            problem = "libcurl could not be set up";
            api = nullptr;
        }
        return api;
    }();
    if (!curl) whyNot = problem;
    return curl;
}

/// A header that could end its line early would let a value smuggle in more headers.
bool IsCleanHeader(const std::pair<std::string, std::string>& header) {
    auto breaksLine = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    const std::string& name = header.first;
    return !name.empty() && name.find_first_of(": \t") == std::string::npos &&
           std::none_of(name.begin(), name.end(), breaksLine) &&
           std::none_of(header.second.begin(), header.second.end(), breaksLine);
}

/// A list exists only once libcurl is loaded.
struct SlistDeleter {
    void operator()(curl_slist* list) const { LoadCurl()->slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

/// False when out of memory; the list is then as it was.
bool Append(const CurlApi& curl, HeaderList& list, const std::string& line) {
    curl_slist* head = curl.slist_append(list.get(), line.c_str());
    if (!head) return false;
    (void)list.release(); // the same list, now one longer
    list.reset(head);
    return true;
}

HttpResponse Failed(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

} // namespace

/// A send handed over by Post, waiting for the worker.
struct CurlHttpClient::Job {
    std::shared_ptr<HttpRequest> request;
    AllowedHttpAddress address;
    std::string body;
    HttpHeaders headers;
};

/// A send the worker is running.
struct CurlHttpClient::Transfer {
    std::unique_ptr<Job> job;
    CURL* easy = nullptr;
    HeaderList headers;
    std::string answer;
    std::size_t maxBodyBytes = 0;
    bool cut = false; ///< the answer went past maxBodyBytes
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) LoadCurl()->easy_cleanup(easy);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        const std::size_t room = t.maxBodyBytes - t.answer.size();
        t.answer.append(data, std::min(bytes, room));
        if (bytes <= room) return bytes;
        t.cut = true;
        return 0; // ends the send: nobody reads the rest, and a stream might never end
    }
};

CurlHttpClient::CurlHttpClient(MainThreadQueue& queue, CurlHttpSettings settings)
    : m_queue(queue), m_settings(settings) {}

CurlHttpClient::~CurlHttpClient() {
    if (!m_multi) return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_curl->multi_wakeup(m_multi);
    m_worker.join();
    m_curl->multi_cleanup(m_multi);
}

bool CurlHttpClient::Start() {
    if (m_started) return m_multi != nullptr;
    m_started = true;
    m_curl = ReadyCurl(m_startError);
    if (m_curl) m_multi = m_curl->multi_init();
    if (!m_multi) {
        if (m_curl) m_startError = "libcurl could not make a multi handle";
        Log::Error("HTTP: {}; nothing will be sent", m_startError);
        return false;
    }
    m_worker = std::thread([this] { RunWorker(); });
    return true;
}

std::shared_ptr<const HttpRequest> CurlHttpClient::Post(std::string url, std::string body,
                                                        HttpHeaders headers) {
    MW_ASSERT(std::this_thread::get_id() == m_mainThread,
              "HttpClient::Post was called off the main thread");
    if (!Start()) {
        // As when the network is down: the send is taken and comes back failed.
        std::shared_ptr<HttpRequest> request = NewRequest(std::move(url));
        ++m_deliveries->undelivered;
        m_queue.Post([request, why = m_startError, deliveries = m_deliveries]() mutable {
            Finish(*request, Failed(std::move(why)));
            --deliveries->undelivered;
        });
        return request;
    }
    std::string why;
    AllowedHttpAddress address = ParseAllowedHttpAddress(url, &why);
    if (!address.url) {
        Log::Warning("HTTP: not sending to '{}': {}", AddressForLog(url), why);
        return nullptr;
    }
    if (!std::all_of(headers.begin(), headers.end(), IsCleanHeader)) {
        Log::Warning("HTTP: not sending to '{}': a header name or value is malformed",
                     AddressForLog(url));
        return nullptr;
    }
    if (m_deliveries->undelivered >= kMaxInFlight) {
        if (!m_warnedDrop)
            Log::Warning("HTTP: {} sends are already running; dropping sends until one ends",
                         kMaxInFlight);
        m_warnedDrop = true;
        return nullptr;
    }
    m_warnedDrop = false;

    auto job = std::make_unique<Job>();
    job->request = NewRequest(std::move(url));
    job->address = std::move(address);
    job->body = std::move(body);
    job->headers = std::move(headers);
    std::shared_ptr<const HttpRequest> request = job->request;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    ++m_deliveries->undelivered;
    m_curl->multi_wakeup(m_multi);
    return request;
}

void CurlHttpClient::TakeJobs(std::vector<std::unique_ptr<Job>>& into, bool& stopping) {
    std::lock_guard lock(m_mutex);
    into.swap(m_jobs);
    stopping = m_stopping;
}

void CurlHttpClient::RunWorker() {
    using Clock = std::chrono::steady_clock;
    std::vector<std::unique_ptr<Job>> jobs;
    bool stopping = false;
    Clock::time_point deadline{};
    for (;;) {
        const bool wasStopping = stopping;
        TakeJobs(jobs, stopping);
        for (auto& job : jobs)
            StartTransfer(std::move(job));
        jobs.clear();
        if (stopping && !wasStopping) deadline = Clock::now() + m_settings.shutdownGrace;

        int running = 0;
        m_curl->multi_perform(m_multi, &running);
        DeliverFinished();

        int waitMs = 1000;
        if (stopping) {
            if (m_transfers.empty()) return;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                AbandonAll();
                return;
            }
            waitMs = static_cast<int>(std::min<long long>(waitMs, left.count()));
        }
        // Returns early on socket activity, on libcurl's own timers and on Post's wake-up.
        m_curl->multi_poll(m_multi, nullptr, 0, waitMs, nullptr);
    }
}

void CurlHttpClient::StartTransfer(std::unique_ptr<Job> job) {
    auto t = std::make_unique<Transfer>();
    t->job = std::move(job);
    t->maxBodyBytes = m_settings.maxBodyBytes;
    t->easy = m_curl->easy_init();
    bool ready = t->easy != nullptr;
    for (const auto& [name, value] : t->job->headers)
        ready = ready && Append(*m_curl, t->headers, name + ": " + value);
    // An empty Expect keeps libcurl from waiting for a "100 Continue" before a larger body.
    ready = ready && Append(*m_curl, t->headers, "Expect:");
    if (!ready) {
        Deliver(*t, Failed("out of memory"));
        return;
    }

    CURL* e = t->easy;
    const bool https = t->job->address.https;
    m_curl->easy_setopt(e, CURLOPT_PRIVATE, t.get());
    m_curl->easy_setopt(e, CURLOPT_CURLU, t->job->address.url.get());
    m_curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, https ? "https" : "http");
    m_curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http");
    m_curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    m_curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // An abandoned send must not hold up the closing game while a name lookup finishes.
    m_curl->easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    m_curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    m_curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // A loopback send goes straight to the local server, whatever proxy the environment names.
    if (!https) m_curl->easy_setopt(e, CURLOPT_PROXY, "");
    m_curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                        static_cast<long>(m_settings.connectTimeout.count()));
    m_curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(m_settings.totalTimeout.count()));
    m_curl->easy_setopt(e, CURLOPT_POST, 1L);
    m_curl->easy_setopt(e, CURLOPT_POSTFIELDS, t->job->body.data());
    m_curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                        static_cast<curl_off_t>(t->job->body.size()));
    m_curl->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers.get());
    m_curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    m_curl->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    m_curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);

    if (CURLMcode rc = m_curl->multi_add_handle(m_multi, e); rc != CURLM_OK) {
        Deliver(*t, Failed(m_curl->multi_strerror(rc)));
        return;
    }
    m_transfers.push_back(std::move(t));
}

void CurlHttpClient::DeliverFinished() {
    int left = 0;
    while (CURLMsg* msg = m_curl->multi_info_read(m_multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        const CURLcode result = msg->data.result; // msg is only valid until the next call
        auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                               [e](const auto& t) { return t->easy == e; });
        if (it == m_transfers.end()) continue;
        std::unique_ptr<Transfer> t = std::move(*it);
        m_transfers.erase(it);
        m_curl->multi_remove_handle(m_multi, e);

        HttpResponse response;
        m_curl->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &response.status);
        response.completed = response.status != 0;
        if (t->cut)
            response.error = "the answer was longer than " + std::to_string(t->maxBodyBytes) +
                             " bytes and was cut there";
        else if (result != CURLE_OK)
            response.error = t->error[0] ? t->error : m_curl->easy_strerror(result);
        response.body = std::move(t->answer);
        Deliver(*t, std::move(response));
    }
}

void CurlHttpClient::Deliver(Transfer& transfer, HttpResponse response) {
    m_queue.Post([request = std::move(transfer.job->request), response = std::move(response),
                  deliveries = m_deliveries]() mutable {
        Finish(*request, std::move(response));
        --deliveries->undelivered;
    });
}

void CurlHttpClient::AbandonAll() {
    for (auto& t : m_transfers) {
        m_curl->multi_remove_handle(m_multi, t->easy);
        Deliver(*t, Failed("abandoned: the game closed before an answer came"));
    }
    m_transfers.clear();
}

} // namespace engine
