/*
 * Plays scripted HTTP answers to clients on loopback. One thread accepts connections and gives
 * each its own thread, which reads a request head, copies the route for its path and acts it out.
 * Routes, counters and the list of connection threads are shared under one mutex, which is not
 * held while an answer is sent. The polls in these threads also watch a stop pipe, and the loops
 * check a common deadline.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace tuft_test {
namespace {

// Checked before each read, so a head can pass this by up to 4095 bytes, one read being at most
// 4096.
constexpr std::size_t kMaxRequestHead = 16 * 1024;
constexpr std::size_t kPiece = 64 * 1024;

const char* reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Fields come without line ends. The closing field matters most when no length is given: the end
// of the connection then marks the end of the body.
std::string head(int status, const std::vector<std::string>& fields) {
    std::string h = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
    for (const auto& f : fields) h += f + "\r\n";
    h += "Connection: close\r\n\r\n";
    return h;
}

}  // namespace

TestHttpServer::TestHttpServer() : deadline_(std::chrono::steady_clock::now() + kMaxLifetime) {
    if (::pipe(stopPipe_) != 0) throw std::runtime_error("test server: pipe failed");
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname below reads the choice back into addr.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 64) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    port_ = ntohs(addr.sin_port);
    // Started last, since the loop uses the sockets, the pipe and the deadline without a lock.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    // The order matters: once the accept thread is joined no connection can be added, and the
    // descriptors are closed only after the threads that poll them have ended.
    requestStop();
    acceptThread_.join();
    std::vector<std::thread> connections;
    {
        // The list is moved out so that the joins run without the lock; a handler still needs it
        // to look up its route, and joining while holding it could deadlock.
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (auto& t : connections) t.join();
    ::close(listenFd_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

std::string TestHttpServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string TestHttpServer::url(std::string_view path) const {
    return baseUrl() + std::string(path);
}

TestHttpServer::Route TestHttpServer::kindRoute(Kind kind) {
    Route r;
    r.kind = kind;
    return r;
}

std::string TestHttpServer::refusedUrl(std::string_view path) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is still 0, so bind picks a free one. The socket never listens.
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + std::string(path);
}

void TestHttpServer::setRoute(std::string path, Route route) {
    // Replaces an earlier route for the path; a request already being answered keeps its own copy.
    std::lock_guard lock(mutex_);
    routes_[std::move(path)] = std::move(route);
}

void TestHttpServer::serve(std::string path, int status, std::string body,
                           std::string contentType) {
    Route r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    setRoute(std::move(path), std::move(r));
}

void TestHttpServer::stall(std::string path) {
    setRoute(std::move(path), kindRoute(Kind::Stall));
}

void TestHttpServer::reset(std::string path) {
    setRoute(std::move(path), kindRoute(Kind::Reset));
}

void TestHttpServer::huge(std::string path, std::size_t bytes, bool announceLength) {
    Route r = kindRoute(Kind::Huge);
    r.bytes = bytes;
    r.announceLength = announceLength;
    setRoute(std::move(path), std::move(r));
}

void TestHttpServer::redirect(std::string path, int status, std::string location) {
    Route r = kindRoute(Kind::Redirect);
    r.status = status;
    r.location = std::move(location);
    setRoute(std::move(path), std::move(r));
}

void TestHttpServer::drip(std::string path, std::string body, std::size_t chunk,
                          std::chrono::milliseconds interval) {
    Route r = kindRoute(Kind::Drip);
    r.body = std::move(body);
    // A chunk of 0 would make the drip loop send empty pieces without ever shortening the rest.
    r.chunk = chunk == 0 ? 1 : chunk;
    r.interval = interval;
    setRoute(std::move(path), std::move(r));
}

int TestHttpServer::hits(std::string_view path) const {
    std::lock_guard lock(mutex_);
    // Uses find, not the index operator, so asking about an unseen path adds no entry.
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

int TestHttpServer::totalRequests() const {
    std::lock_guard lock(mutex_);
    return total_;
}

void TestHttpServer::requestStop() {
    // Several threads may call this; only the first writes. The flag is set before the byte, so
    // whoever the pipe wakes finds it true.
    if (stopping_.exchange(true)) return;
    char b = 1;
    // The byte is never read: every later poll on the pipe sees it and returns at once.
    [[maybe_unused]] auto n = ::write(stopPipe_[1], &b, 1);
}

bool TestHttpServer::waitForStop(std::chrono::milliseconds span) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline_ - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        requestStop();
        return true;
    }
    // Sleeps for the shorter of the two times: with 50 ms left and a span of 200 ms, it polls for
    // 50.
    pollfd p{stopPipe_[0], POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::min(span, left).count()));
    return stopping_ || std::chrono::steady_clock::now() >= deadline_;
}

// The limit counts connections accepted over the server's life, not those open at once. The poll
// wakes at least once a second to check flag and deadline again.
void TestHttpServer::acceptLoop() {
    int accepted = 0;
    while (!stopping_ && accepted < kMaxConnections) {
        pollfd p[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline_ - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        if (::poll(p, 2, static_cast<int>(std::min<long long>(left.count(), 1000))) <= 0) continue;
        if (p[1].revents) break;
        if (!(p[0].revents & POLLIN)) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++accepted;
        std::lock_guard lock(mutex_);
        // The lambda owns the descriptor, so handle can return from anywhere without closing it.
        // Finished threads stay in the list until the destructor joins them.
        connections_.emplace_back([this, fd] {
            handle(fd);
            ::close(fd);
        });
    }
    // However the loop ended, by limit, deadline or stop, connections still open are told to end
    // too.
    requestStop();
}

// True only when all the data was handed to the socket. A slow reader just causes another round
// after each one-second timeout.
bool TestHttpServer::sendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        pollfd p[2] = {{fd, POLLOUT, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(p, 2, 1000) < 0 || p[1].revents) return false;
        if (std::chrono::steady_clock::now() >= deadline_) return false;
        if (!(p[0].revents & POLLOUT)) {
            if (p[0].revents) return false;  // peer gone
            continue;
        }
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and by default
        // kill the test process.
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void TestHttpServer::handle(int fd) {
    // Read the request head; the body of a GET is empty.
    std::string request;
    // The search covers everything received so far, so a blank line split between two reads is
    // still found.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestHead) {
        pollfd p[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(p, 2, 1000) < 0 || p[1].revents) return;
        if (std::chrono::steady_clock::now() >= deadline_) return;
        if (!p[0].revents) continue;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, static_cast<std::size_t>(n));
    }
    std::size_t sp1 = request.find(' ');
    // A missing first space carries over as npos, so one check covers both. Such a request is
    // dropped before it is counted.
    std::size_t sp2 = sp1 == std::string::npos ? sp1 : request.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) return;
    // From "GET /a?x=1 HTTP/1.1" this takes "/a?x=1", and the next line cuts it to "/a", the key
    // for routes and hits.
    std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
    if (auto q = path.find('?'); q != std::string::npos) path.resize(q);

    Route route;
    bool known = false;
    {
        std::lock_guard lock(mutex_);
        // Counted before any answer goes out, so a client that has its answer finds its request in
        // the counters.
        ++total_;
        ++hits_[path];
        auto it = routes_.find(path);
        if (it != routes_.end()) {
            // A copy, because an answer may last as long as the server, and the map may change
            // meanwhile.
            route = it->second;
            known = true;
        }
    }
    // The default kind is Serve, so an unknown path takes the ordinary branch below.
    if (!known) {
        route.status = 404;
        route.body = "not found";
        route.contentType = "text/plain";
    }

    switch (route.kind) {
        case Kind::Serve:
            sendAll(fd,
                    head(route.status, {"Content-Type: " + route.contentType,
                                        "Content-Length: " + std::to_string(route.body.size())}) +
                        route.body);
            break;
        case Kind::Stall:
            // Hold the connection open until the server stops or the client hangs up.
            for (;;) {
                pollfd p[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
                if (::poll(p, 2, 1000) < 0 || p[1].revents) break;
                if (std::chrono::steady_clock::now() >= deadline_) break;
                char buf[256];
                // Further bytes from the client are read and dropped; a result of 0 means it hung
                // up.
                if (p[0].revents && ::recv(fd, buf, sizeof buf, 0) <= 0) break;
            }
            break;
        case Kind::Reset: {
            // Lingering switched on with a time of 0 makes close drop the connection at once. The
            // return skips the shutdown below, which would start an orderly end first.
            linger l{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            return;  // closing now sends a reset, not an orderly end
        }
        case Kind::Huge: {
            std::vector<std::string> fields{"Content-Type: application/octet-stream"};
            if (route.announceLength)
                fields.push_back("Content-Length: " + std::to_string(route.bytes));
            if (!sendAll(fd, head(200, fields))) break;
            std::string piece(kPiece, '\0');
            // The letters start again with each piece: byte 65535 is 'p' and byte 65536 is 'a',
            // not 'q'.
            for (std::size_t i = 0; i < piece.size(); ++i)
                piece[i] = static_cast<char>('a' + i % 26);
            for (std::size_t left = route.bytes; left > 0;) {
                // One piece serves any size: 100000 bytes go out as 65536 and then 34464.
                std::size_t n = std::min(left, piece.size());
                if (!sendAll(fd, std::string_view(piece).substr(0, n))) break;
                left -= n;
            }
            break;
        }
        case Kind::Redirect:
            sendAll(fd, head(route.status, {"Location: " + route.location, "Content-Length: 0"}));
            break;
        case Kind::Drip: {
            if (!sendAll(fd, head(200, {"Content-Type: text/plain",
                                        "Content-Length: " + std::to_string(route.body.size())})))
                break;
            std::string_view rest = route.body;
            while (!rest.empty()) {
                std::size_t n = std::min(rest.size(), route.chunk);
                if (!sendAll(fd, rest.substr(0, n))) break;
                rest.remove_prefix(n);
                // No wait follows the last piece: "hello" in chunks of 2 goes out as "he", "ll",
                // "o" with two waits.
                if (!rest.empty() && waitForStop(route.interval)) break;
            }
            break;
        }
    }
    ::shutdown(fd, SHUT_WR);
}

}  // namespace tuft_test
