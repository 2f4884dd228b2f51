/*
 * Runs each GET as a libcurl transfer on a worker thread and brings its single answer back to the
 * game thread. get() copies the time-outs, counts the request as in flight and hands a transfer to
 * the worker. The transfer collects the body, turns the outcome into a response and passes it to a
 * closure that posts the completion through the delivery guard. An address with a refused scheme
 * skips the worker but is answered through the same queue.
 */
#include "platform/net/http_client.h"

#include <atomic>

#include "platform/base/log.h"
#include "platform/base/trace.h"
#include "platform/net/curl_worker.h"
#include "platform/net/game_thread_delivery.h"
#include "platform/net/net_activity.h"

namespace loom {
namespace {

class GetTransfer : public net::Transfer {
  public:
    GetTransfer(HttpRequest request, const net::TransferLimits& limits,
                std::function<void(HttpResponse)> deliver)
        : request_(std::move(request)), deliver_(std::move(deliver)) {
        CURL* e = easy();
        net::applyCommonOptions(e, request_.url, limits);
        // Refuses an announced length over the cap before any byte arrives; the write
        // call-back catches bodies that do not announce one.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request_.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &GetTransfer::write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText_);
        // finished() takes a non-empty buffer as libcurl's own message, so it must start out empty
        // for errors that write none.
        errorText_[0] = 0;
    }

    void finished(CURLcode result) override {
        HttpResponse r;
        r.url = request_.url;
        r.tag = request_.tag;
        // Tested before the result code: the abort from write() also gives an error code, whose
        // generic text would hide the real reason.
        if (overCap_) {
            r.error = "body over " + std::to_string(request_.maxBodyBytes) + " bytes";
        } else if (result != CURLE_OK) {
            r.error = errorText_[0] ? errorText_ : curl_easy_strerror(result);
        } else {
            r.status = net::responseStatus(easy());
            if (r.status == 0) r.error = "no status line";
            r.body = std::move(body_);
        }
        deliver_(std::move(r));
    }

  private:
    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<GetTransfer*>(self);
        size_t n = size * count;
        // Checked before appending, so body_ never grows past the cap. With a cap of 10 and 8
        // bytes held, 2 more are accepted and 3 abort.
        if (t->body_.size() + n > t->request_.maxBodyBytes) {
            t->overCap_ = true;
            return 0;  // aborts the transfer
        }
        t->body_.append(data, n);
        return n;
    }

    HttpRequest request_;
    std::function<void(HttpResponse)> deliver_;
    std::string body_;
    bool overCap_ = false;
    char errorText_[CURL_ERROR_SIZE];
};

}  // namespace

struct HttpClient::Impl {
    explicit Impl(GameThreadQueue& queue) : delivery(queue) {}

    std::atomic<double> connectTimeout{10};
    std::atomic<double> timeout{30};
    net::GameThreadDelivery delivery;
    // Declared last: destroyed first, so the worker is joined before the rest goes.
    net::CurlWorker worker;
};

HttpClient::HttpClient(GameThreadQueue& gameThread) : impl_(std::make_unique<Impl>(gameThread)) {}

// Defined here because Impl is complete only in this file. Once the worker is joined, the
// delivery's token flips and completions still queued do nothing.
HttpClient::~HttpClient() = default;

void HttpClient::get(HttpRequest request, Completion done) {
    net::TransferLimits limits{impl_->connectTimeout.load(), impl_->timeout.load()};
    // Taken before the address check, so a refused request also counts until its completion is
    // dealt with.
    auto inFlight = net::countInFlight();
    if (!net::isWebAddress(request.url)) {
        // Refused here rather than by libcurl so the log names the reason plainly; the
        // answer still arrives on the game thread like any other.
        logf("http: refused %s (only http and https are fetched)", request.url.c_str());
        HttpResponse r{request.url, request.tag, 0, {}, "scheme not allowed"};
        impl_->delivery.post([r = std::move(r), done = std::move(done), inFlight] {
            trace::emit("http", {{"url", r.url}, {"status", 0}});
            done(r);
        });
        inFlight->answered();
        return;
    }
    // A plain pointer is enough, since the worker that runs the closure is joined before the
    // delivery goes.
    const net::GameThreadDelivery* delivery = &impl_->delivery;
    auto deliver = [delivery, done = std::move(done), inFlight](HttpResponse r) mutable {
        // Moves `done` out of the closure, so deliver can serve one answer only.
        delivery->post([r = std::move(r), done = std::move(done), inFlight] {
            if (r.status == 0) logf("http: GET %s failed: %s", r.url.c_str(), r.error.c_str());
            trace::emit("http", {{"url", r.url}, {"status", r.status}});
            done(r);
            // Said after done(), so a count of 0 means the completion has finished.
            inFlight->delivered();
        });
        inFlight->answered();
    };
    impl_->worker.add(
        std::make_unique<GetTransfer>(std::move(request), limits, std::move(deliver)));
}

void HttpClient::setConnectTimeout(double seconds) {
    impl_->connectTimeout = seconds;
}
double HttpClient::connectTimeout() const {
    return impl_->connectTimeout;
}
void HttpClient::setTimeout(double seconds) {
    impl_->timeout = seconds;
}
double HttpClient::timeout() const {
    return impl_->timeout;
}

}  // namespace loom
