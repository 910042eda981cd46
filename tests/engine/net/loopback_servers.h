#pragma once
// Stand-in servers on 127.0.0.1 for the HTTP tests and benchmarks: a real HTTP server that can
// hold its answers until released, and a bare TCP listener that answers with whatever bytes it
// is given (or never accepts at all); and a wait for outcomes handed back by the client's worker.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class MainThreadQueue;
}
namespace httplib {
class Server;
}

namespace testing_support {

/// What the HTTP server saw of one request.
struct ReceivedPost {
    std::string path;
    std::string body;
    std::string contentType;
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer(); ///< releases held answers first, so it never hangs

    int port() const { return m_port; }
    std::string Url(const std::string& path = "/log") const;

    /// The answer to every POST from now on.
    void Answer(int status, std::string body, std::string location = {});
    /// Answers wait until Release (or the server goes).
    void Hold();
    void Release();

    std::size_t received() const;
    std::vector<ReceivedPost> posts() const;
    /// Blocks until `count` requests have arrived; false after a generous deadline.
    bool AwaitReceived(std::size_t count) const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<ReceivedPost> m_posts;
    int m_status = 200;
    std::string m_body = "ok";
    std::string m_location;
    bool m_holding = false;
};

class LoopbackTcpListener {
public:
    /// Accepts each connection, writes `reply`, closes its side and reads to the end.
    explicit LoopbackTcpListener(std::string reply);
    /// Listens and never accepts: connections wait in the backlog, never answered.
    LoopbackTcpListener();
    ~LoopbackTcpListener();

    int port() const { return m_port; }
    std::size_t accepted() const { return m_accepted.load(); }

private:
    void Serve(std::string reply);

    int m_fd = -1;
    int m_port = 0;
    std::atomic<std::size_t> m_accepted{0};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

/// A 127.0.0.1 port where nothing listens (bound once, then let go).
int ClosedLoopbackPort();

/// Blocks the test (never a frame) until `count` outcomes wait in `queue`; false after a
/// deadline that only a broken client reaches.
bool AwaitOutcomes(const engine::MainThreadQueue& queue, std::size_t count);

} // namespace testing_support
