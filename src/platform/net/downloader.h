#pragma once
// The platform's file downloader: batches of units, each unit an address and a file name
// inside one folder (the writable folder, handed in). Units are keyed by address: adding
// an address twice keeps one unit with the later file name and id. Each file is written
// into a temporary file beside its final name and renamed over it only when the whole body
// arrived, was not over the size cap and passed the optional content check, so a failed
// or partial download never leaves a half-written file under the final name.
//
// Reports, all on the game thread through GameThreadQueue:
//   success(url, path, unit id)    for each file that arrived
//   success("", folder, batch id)  when every unit of a batch arrived
//   error(DownloadError)           once for a batch that had any failure, when it ends
//   progress(total, done, url, unit id)  bytes of one unit, now and then
// Every unit's end appears in the trace as "download" {"url", "file", "ok"}, "file" being
// the unit's file name.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace loom {

class GameThreadQueue;

struct DownloadUnit {
    std::string url;       // http or https only
    std::string fileName;  // a plain name inside the folder: no separators, not "." or ".."
    std::string id;        // handed back in the reports; empty means the address
};

struct DownloadFailure {
    std::string url;
    std::string fileName;
    std::string reason;
};

struct DownloadError {
    std::string batchId;
    std::vector<DownloadFailure> failures;  // in the order the units ended; never empty
};

struct DownloaderOptions {
    std::string folder;                          // where files land
    std::size_t maxFileBytes = 8 * 1024 * 1024;  // a larger body fails that unit
    // Runs on a worker thread on each finished temporary file before it is renamed; a
    // false result (with a reason) fails the unit and the file is removed. Optional.
    std::function<bool(const std::string& tempPath, std::string& reason)> check;
};

class Downloader {
  public:
    using SuccessFn = std::function<void(const std::string& url, const std::string& storagePath,
                                         const std::string& id)>;
    using ErrorFn = std::function<void(const DownloadError& error)>;
    using ProgressFn = std::function<void(std::int64_t total, std::int64_t done,
                                          const std::string& url, const std::string& id)>;

    // Reports arrive through GAME_THREAD. Removes temporary files an earlier, unfinished run
    // left in the folder, so keep to one downloader per folder at a time.
    Downloader(GameThreadQueue& gameThread, DownloaderOptions options);
    // Joins the worker and removes unfinished temporary files; no report runs afterwards.
    // Game thread only.
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    void setSuccessCallback(SuccessFn fn);
    void setErrorCallback(ErrorFn fn);
    void setProgressCallback(ProgressFn fn);

    // For units started from now on.
    void setConnectTimeout(double seconds);
    void setTimeout(double seconds);
    // No byte for this many seconds gives a unit up (default 10).
    void setStallLimit(long seconds);

    // Starts the units at once. An empty batch succeeds at the next delivery.
    void startBatch(const std::vector<DownloadUnit>& units, const std::string& batchId);

    const std::string& folder() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The units of `units` keyed by address: one per address, in order of first appearance,
// with the file name and id of the last entry for that address.
std::vector<DownloadUnit> mergeUnitsByAddress(const std::vector<DownloadUnit>& units);

}  // namespace loom
