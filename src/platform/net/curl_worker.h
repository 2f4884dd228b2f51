#pragma once
// One worker thread that drives many libcurl transfers at once through a multi handle.
// The HTTP client and the downloader each own one. Transfers finish on the worker thread;
// their owners hand results to the game thread themselves. Internal to the net module.

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loom::net {

// A transfer in flight. The worker owns it from add() until it has finished, then destroys
// it. A transfer still running when the worker stops is destroyed without finished().
class Transfer {
  public:
    Transfer();
    virtual ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* easy() const { return easy_; }
    // Called on the worker thread with libcurl's result once the transfer has ended.
    virtual void finished(CURLcode result) = 0;

  private:
    CURL* easy_;
};

struct TransferLimits {
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 30;
    // A transfer that moves no byte for this long is given up (whole seconds; libcurl sees the
    // speed over its last few seconds, so it notices a few seconds later), so a server that
    // stops sending frees its connection long before the overall time-out.
    long stallSeconds = 10;
};

// Options every transfer of the platform shares: http and https only (also through
// redirects, so a feed cannot point us at file:// or anything else), a few redirects,
// the time-outs and the stall limit, no signals (we are on a worker thread), the certificate folder
// if one is set (certificate_folder.h).
void applyCommonOptions(CURL* easy, const std::string& url, const TransferLimits& limits);

// The HTTP status of a finished transfer, 0 when no answer arrived.
int responseStatus(CURL* easy);

// Case-insensitive check for an http:// or https:// address.
bool isWebAddress(const std::string& url);

class CurlWorker {
  public:
    CurlWorker();
    // Stops the thread and destroys unfinished transfers; joins before returning.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void add(std::unique_ptr<Transfer> transfer);

  private:
    void run();

    CURLM* multi_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Transfer>> leftovers_;  // written by the thread, after its loop
    std::thread thread_;
};

}  // namespace loom::net
