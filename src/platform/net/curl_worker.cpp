#include "platform/net/curl_worker.h"

#include <strings.h>

#include <map>

#include "platform/net/certificate_folder.h"

namespace loom::net {
namespace {

// libcurl's global set-up is not thread-safe in every build; do it once, before any
// worker exists. It is never torn down: workers may outlive main() in static objects.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

constexpr long kMaxRedirects = 5;
// Enough parallel picture downloads to hide latency, few enough to be polite to one host.
constexpr long kMaxConnections = 6;
// How long the worker sleeps in one poll when nothing happens; wake-ups cut it short.
constexpr int kPollMilliseconds = 1000;

}  // namespace

Transfer::Transfer() : easy_((initCurlOnce(), curl_easy_init())) {}

Transfer::~Transfer() {
    curl_easy_cleanup(easy_);
}

void applyCommonOptions(CURL* easy, const std::string& url, const TransferLimits& limits) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(limits.connectTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(limits.totalTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "tuftalon/1.0");
    // libcurl copies the string, so the folder may change while this transfer runs.
    if (std::string folder = certificateFolder(); !folder.empty())
        curl_easy_setopt(easy, CURLOPT_CAPATH, folder.c_str());
}

int responseStatus(CURL* easy) {
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    return static_cast<int>(code);
}

bool isWebAddress(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 ||
           strncasecmp(url.c_str(), "https://", 8) == 0;
}

CurlWorker::CurlWorker() {
    initCurlOnce();
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnections);
    curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, kMaxConnections);
    thread_ = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    leftovers_.clear();
    incoming_.clear();
    curl_multi_cleanup(multi_);
}

void CurlWorker::add(std::unique_ptr<Transfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
}

void CurlWorker::run() {
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> fresh;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            fresh.swap(incoming_);
        }
        for (auto& t : fresh) {
            CURL* easy = t->easy();
            curl_multi_add_handle(multi_, easy);
            running.emplace(easy, std::move(t));
        }

        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            CURLcode result = msg->data.result;
            curl_multi_remove_handle(multi_, easy);
            auto it = running.find(easy);
            if (it == running.end()) continue;
            it->second->finished(result);
            running.erase(it);
        }
        curl_multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
    }
    // Unfinished transfers go back to the destructor, so whatever their call-backs hold is
    // released on the thread that owns the worker, not on this one.
    for (auto& [easy, t] : running) {
        curl_multi_remove_handle(multi_, easy);
        leftovers_.push_back(std::move(t));
    }
}

}  // namespace loom::net
