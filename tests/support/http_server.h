#pragma once
// An HTTP/1.1 server for tests, in the test's own process, listening on 127.0.0.1 at a port
// the OS picks. Routes are scripted per path (the part before any '?'); any other path
// answers 404. Each connection carries one request and is then closed.
//
// Bounded: it serves at most kMaxConnections connections and lives at most kMaxLifetime;
// stalls and drips end when the server is destroyed (or its lifetime ends), so a test that
// forgets one cannot hang. Nothing but loopback is ever bound.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tuft_test {

class TestHttpServer {
  public:
    static constexpr int kMaxConnections = 512;
    static constexpr std::chrono::seconds kMaxLifetime{120};

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string baseUrl() const;                   // "http://127.0.0.1:PORT"
    std::string url(std::string_view path) const;  // baseUrl() + path

    // A whole answer with this status and body.
    void serve(std::string path, int status, std::string body,
               std::string contentType = "text/plain");
    // Reads the request and never answers.
    void stall(std::string path);
    // Reads the request and resets the connection without a byte of answer.
    void reset(std::string path);
    // Status 200 and `bytes` bytes of a repeating pattern, written in pieces as the client
    // reads them; with announceLength false there is no Content-Length (the body ends at
    // close), so the client cannot refuse it up front.
    void huge(std::string path, std::size_t bytes, bool announceLength = true);
    // A redirect (301, 302, 303, 307 or 308) to `location`, which may be any address.
    void redirect(std::string path, int status, std::string location);
    // Status 200 with the body sent `chunk` bytes at a time, one piece every `interval`.
    void drip(std::string path, std::string body, std::size_t chunk,
              std::chrono::milliseconds interval);

    // An address on 127.0.0.1 where nothing listens (a port bound and closed again), for
    // "connection refused".
    static std::string refusedUrl(std::string_view path);

    // Requests that reached a path (routed or not), and all requests.
    int hits(std::string_view path) const;
    int totalRequests() const;

  private:
    enum class Kind { Serve, Stall, Reset, Huge, Redirect, Drip };
    struct Route {
        Kind kind = Kind::Serve;
        int status = 200;
        std::string body;
        std::string contentType;
        std::string location;
        std::size_t bytes = 0;
        bool announceLength = true;
        std::size_t chunk = 0;
        std::chrono::milliseconds interval{0};
    };

    static Route kindRoute(Kind kind);
    void setRoute(std::string path, Route route);
    void acceptLoop();
    void handle(int fd);
    bool sendAll(int fd, std::string_view data);
    // Waits up to `span` for the stop signal; true if the server is stopping.
    bool waitForStop(std::chrono::milliseconds span);
    void requestStop();

    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::atomic<bool> stopping_{false};

    mutable std::mutex mutex_;
    std::map<std::string, Route, std::less<>> routes_;
    std::map<std::string, int, std::less<>> hits_;
    int total_ = 0;
    std::vector<std::thread> connections_;
    std::thread acceptThread_;
};

}  // namespace tuft_test
