#include "tests/engine/net/loopback_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include <httplib.h>

#include "engine/core/main_thread_queue.h"

namespace testing_support {
namespace {

// Only a broken send waits this long; a passing test never does.
constexpr auto kDeadline = std::chrono::seconds(20);

// Port 0 asks the kernel for a free port, which getsockname then reads back into `port`. A backlog
// of 0 skips listen, so the port is bound but refuses connections. The caller owns the returned
// descriptor.
int BindLoopback(int backlog, int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) std::abort();
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        std::abort();
    if (backlog > 0 && ::listen(fd, backlog) != 0) std::abort();
    port = ntohs(addr.sin_port);
    return fd;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer() : m_server(std::make_unique<httplib::Server>()) {
    m_server->Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(m_mutex);
        m_posts.push_back({req.path, req.body, req.get_header_value("Content-Type")});
        m_changed.notify_all();
        // Waiting gives up m_mutex, so further POSTs are still recorded while this one is held.
        // The answer is read only afterwards: an Answer() made during the hold also applies to
        // requests already waiting.
        m_changed.wait(lock, [this] { return !m_holding; });
        res.status = m_status;
        if (!m_location.empty()) res.set_header("Location", m_location);
        res.set_content(m_body, "text/plain");
    });
    // One request per connection: a connection kept open would hold up stop() for seconds.
    m_server->set_keep_alive_max_count(1);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) std::abort();
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only takes effect once the server runs, so the destructor must not come sooner.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // A handler still parked in its wait would keep the server thread from finishing, and the join
    // below would block.
    Release();
    m_server->stop();
    m_thread.join();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackHttpServer::Answer(int status, std::string body, std::string location) {
    std::lock_guard lock(m_mutex);
    m_status = status;
    m_body = std::move(body);
    m_location = std::move(location);
}

void LoopbackHttpServer::Hold() {
    std::lock_guard lock(m_mutex);
    m_holding = true;
}

void LoopbackHttpServer::Release() {
    std::lock_guard lock(m_mutex);
    m_holding = false;
    m_changed.notify_all();
}

std::size_t LoopbackHttpServer::received() const {
    std::lock_guard lock(m_mutex);
    return m_posts.size();
}

std::vector<ReceivedPost> LoopbackHttpServer::posts() const {
    std::lock_guard lock(m_mutex);
    return m_posts;
}

bool LoopbackHttpServer::AwaitReceived(std::size_t count) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, kDeadline, [&] { return m_posts.size() >= count; });
}

LoopbackTcpListener::LoopbackTcpListener(std::string reply) {
    m_fd = BindLoopback(16, m_port);
    m_thread = std::thread([this, reply = std::move(reply)] { Serve(reply); });
}

// No thread runs here. The kernel completes handshakes for the backlog, so a client connects and
// then waits for an answer.
LoopbackTcpListener::LoopbackTcpListener() {
    m_fd = BindLoopback(256, m_port);
}

LoopbackTcpListener::~LoopbackTcpListener() {
    m_stopping = true;
    if (m_thread.joinable()) m_thread.join();
    ::close(m_fd);
}

void LoopbackTcpListener::Serve(std::string reply) {
    while (!m_stopping) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue; // wakes now and then to see whether to stop
        const int conn = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (conn < 0) continue;
        ++m_accepted;
        if (!reply.empty()) (void)!::send(conn, reply.data(), reply.size(), MSG_NOSIGNAL);
        // Closing our side first and reading what is left lets the client see the bytes and
        // the end, rather than a reset for unread request bytes.
        ::shutdown(conn, SHUT_WR);
        char sink[4096];
        pollfd c{conn, POLLIN, 0};
        // Ends at the client's close, on an error, or after 2 s of silence, so a client that stays
        // connected cannot hold the thread for good.
        while (::poll(&c, 1, 2000) > 0 && ::recv(conn, sink, sizeof sink, 0) > 0) {
        }
        ::close(conn);
    }
}

int ClosedLoopbackPort() {
    int port = 0;
    ::close(BindLoopback(0, port));
    return port;
}

// Only reads the queue's count; the outcomes stay queued for the test to run.
bool AwaitOutcomes(const engine::MainThreadQueue& queue, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (queue.pending() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testing_support
