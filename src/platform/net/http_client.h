#pragma once
// The platform's HTTP client: GET requests on a worker thread, each completion delivered
// on the game thread through GameThreadQueue. Only http and https addresses are fetched,
// also through redirects. A body larger than the request's cap counts as no answer.
// Every completion appears in the trace as "http" {"url", "status"} (status 0: no answer).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace loom {

class GameThreadQueue;

struct HttpRequest {
    std::string url;
    std::string tag;  // handed back in the response, for the caller's own bookkeeping
    std::size_t maxBodyBytes = 1024 * 1024;
};

struct HttpResponse {
    std::string url;
    std::string tag;
    // The HTTP status when a whole answer arrived; 0 when none did (refused, time-out,
    // reset, a body over the cap, a refused redirect). `body` is then empty.
    int status = 0;
    std::string body;
    std::string error;  // why there is no answer, for log lines; empty otherwise
};

class HttpClient {
  public:
    using Completion = std::function<void(const HttpResponse&)>;

    // Completions arrive through GAME_THREAD.
    explicit HttpClient(GameThreadQueue& gameThread);
    // Joins the worker. Completions not yet delivered are dropped: no call-back runs after
    // the client is gone. Game thread only.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends the request now; the time-outs in force at this call govern it.
    void get(HttpRequest request, Completion done);

    // Time allowed to open the connection, for requests sent from now on.
    void setConnectTimeout(double seconds);
    double connectTimeout() const;
    // Time allowed for the whole request, for requests sent from now on.
    void setTimeout(double seconds);
    double timeout() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace loom
