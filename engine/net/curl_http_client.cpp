#include "engine/net/curl_http_client.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/net/http_address.h"

namespace engine {
namespace {

/// libcurl's global set-up runs once per process, before the first handle; it is never undone,
/// since another engine (tests make many) may start sends later.
bool CurlReady() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

/// A header that could end its line early would let a value smuggle in more headers.
bool IsCleanHeader(const std::pair<std::string, std::string>& header) {
    auto breaksLine = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    const std::string& name = header.first;
    return !name.empty() && name.find_first_of(": \t") == std::string::npos &&
           std::none_of(name.begin(), name.end(), breaksLine) &&
           std::none_of(header.second.begin(), header.second.end(), breaksLine);
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

/// False when out of memory; the list is then as it was.
bool Append(HeaderList& list, const std::string& line) {
    curl_slist* head = curl_slist_append(list.get(), line.c_str());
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
        if (easy) curl_easy_cleanup(easy);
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
    : m_queue(queue), m_settings(settings) {
    if (CurlReady()) m_multi = curl_multi_init();
    if (!m_multi) {
        Log::Error("HTTP: libcurl could not be set up; nothing will be sent");
        return;
    }
    m_worker = std::thread([this] { RunWorker(); });
}

CurlHttpClient::~CurlHttpClient() {
    if (!m_multi) return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    curl_multi_wakeup(m_multi);
    m_worker.join();
    curl_multi_cleanup(m_multi);
}

std::shared_ptr<const HttpRequest> CurlHttpClient::Post(std::string url, std::string body,
                                                        HttpHeaders headers) {
    MW_ASSERT(std::this_thread::get_id() == m_mainThread,
              "HttpClient::Post was called off the main thread");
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
    if (!m_multi) return nullptr;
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
    curl_multi_wakeup(m_multi);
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
        curl_multi_perform(m_multi, &running);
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
        curl_multi_poll(m_multi, nullptr, 0, waitMs, nullptr);
    }
}

void CurlHttpClient::StartTransfer(std::unique_ptr<Job> job) {
    auto t = std::make_unique<Transfer>();
    t->job = std::move(job);
    t->maxBodyBytes = m_settings.maxBodyBytes;
    t->easy = curl_easy_init();
    bool ready = t->easy != nullptr;
    for (const auto& [name, value] : t->job->headers)
        ready = ready && Append(t->headers, name + ": " + value);
    // An empty Expect keeps libcurl from waiting for a "100 Continue" before a larger body.
    ready = ready && Append(t->headers, "Expect:");
    if (!ready) {
        Deliver(*t, Failed("out of memory"));
        return;
    }

    CURL* e = t->easy;
    const bool https = t->job->address.https;
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_CURLU, t->job->address.url.get());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, https ? "https" : "http");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // An abandoned send must not hold up the closing game while a name lookup finishes.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // A loopback send goes straight to the local server, whatever proxy the environment names.
    if (!https) curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(m_settings.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(m_settings.totalTimeout.count()));
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->job->body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->job->body.size()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);

    if (CURLMcode rc = curl_multi_add_handle(m_multi, e); rc != CURLM_OK) {
        Deliver(*t, Failed(curl_multi_strerror(rc)));
        return;
    }
    m_transfers.push_back(std::move(t));
}

void CurlHttpClient::DeliverFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        const CURLcode result = msg->data.result; // msg is only valid until the next call
        auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                               [e](const auto& t) { return t->easy == e; });
        if (it == m_transfers.end()) continue;
        std::unique_ptr<Transfer> t = std::move(*it);
        m_transfers.erase(it);
        curl_multi_remove_handle(m_multi, e);

        HttpResponse response;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &response.status);
        response.completed = response.status != 0;
        if (t->cut)
            response.error = "the answer was longer than " + std::to_string(t->maxBodyBytes) +
                             " bytes and was cut there";
        else if (result != CURLE_OK)
            response.error = t->error[0] ? t->error : curl_easy_strerror(result);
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
        curl_multi_remove_handle(m_multi, t->easy);
        Deliver(*t, Failed("abandoned: the game closed before an answer came"));
    }
    m_transfers.clear();
}

} // namespace engine
