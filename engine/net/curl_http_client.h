#pragma once
// HttpClient on libcurl: one worker thread drives a multi handle with every send in flight, so
// the main thread only hands a send over (a lock and a wake-up) and never waits on the network.
// Outcomes go to the engine's main-thread queue, which sets them on the request between frames.
// libcurl is loaded, and the worker started, by the first send; a client that never sends costs
// neither.
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/net/curl_library.h"
#include "engine/net/http_client.h"

namespace engine {

struct CurlHttpSettings {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000}; ///< from hand-over to the last byte
    /// How long the closing client waits for sends still running before it abandons them.
    std::chrono::milliseconds shutdownGrace{2'000};
    std::size_t maxBodyBytes = 64 * 1024; ///< a longer answer is cut here and the send ended
};

class CurlHttpClient final : public HttpClient {
public:
    /// On the main thread; `queue` must outlive the client (the engine's does).
    explicit CurlHttpClient(MainThreadQueue& queue, CurlHttpSettings settings = {});
    /// Stops taking sends, gives those running up to `shutdownGrace`, then abandons the rest
    /// (their outcome says so) and joins the worker.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<const HttpRequest> Post(std::string url, std::string body,
                                            HttpHeaders headers) override;
    std::size_t inFlight() const override { return m_deliveries->undelivered; }

private:
    struct Job;
    struct Transfer;
    /// Main-thread bookkeeping shared with the posted outcomes, which may run after the client.
    struct Deliveries {
        std::size_t undelivered = 0;
    };

    /// Loads libcurl and starts the worker on the first call; false (and m_startError) when
    /// that failed, then and on every later call.
    bool Start();
    void RunWorker();
    /// The sends handed over since the last call, and whether the client is closing.
    void TakeJobs(std::vector<std::unique_ptr<Job>>& into, bool& stopping);
    void StartTransfer(std::unique_ptr<Job> job);
    void DeliverFinished();
    void Deliver(Transfer& transfer, HttpResponse response);
    void AbandonAll();

    MainThreadQueue& m_queue;
    const CurlHttpSettings m_settings;
    std::shared_ptr<Deliveries> m_deliveries = std::make_shared<Deliveries>();
    bool m_warnedDrop = false; ///< a run of dropped sends has been reported
    const std::thread::id m_mainThread = std::this_thread::get_id(); ///< the one that made us

    bool m_started = false;
    std::string m_startError;
    const CurlApi* m_curl = nullptr;
    CURLM* m_multi = nullptr; ///< only the worker drives it; the main thread may wake it
    std::vector<std::unique_ptr<Transfer>> m_transfers; ///< worker only

    std::mutex m_mutex; ///< guards the fields below
    std::vector<std::unique_ptr<Job>> m_jobs;
    bool m_stopping = false;

    std::thread m_worker;
};

} // namespace engine
