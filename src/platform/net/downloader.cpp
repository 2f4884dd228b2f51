/*
 * Fetches batches of files into one folder and reports the results on the game thread.
 * startBatch() merges units that share an address and gives the worker a FileTransfer for each
 * unit it accepts. On the worker thread the transfer fills a temporary file, checks it and renames
 * it into place, then posts its UnitResult through the delivery. unitEnded() receives that on the
 * game thread, calls the success callback or records the failure, and finishBatchIfDone() closes
 * the batch once no unit is pending. The batch map is touched on the game thread only, so it has
 * no lock.
 */
#include "platform/net/downloader.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "platform/base/log.h"
#include "platform/base/trace.h"
#include "platform/net/curl_worker.h"
#include "platform/net/game_thread_delivery.h"
#include "platform/net/net_activity.h"

namespace loom {
namespace {

// Progress is posted at most once per this many bytes of one unit (and at its end).
constexpr std::int64_t kProgressStep = 256 * 1024;

// A slash could lead out of the download folder, and a NUL would cut the path short in the C calls
// that take it.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// An empty folder means the current directory, so the name is returned alone; adding a slash would
// point it at the root.
std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Makes a rename last through a crash: the new name is an entry of the folder, which syncing the
// file itself does not cover. Best effort: a folder that cannot be opened is skipped.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Temporary files are "<final name>.part-XXXXXX" (mkstemp's six characters).
constexpr const char* kTempMark = ".part-";
constexpr std::size_t kTempSuffixLength = 6;

// "a.png.part-Ab12Cd" matches: the mark is at 5, and 5 + 6 + 6 is the full length, 17. The last
// mark counts, since a final name may contain one too, and at > 0 demands a name before it.
bool isTempFileName(const std::string& name) {
    auto at = name.rfind(kTempMark);
    return at != std::string::npos && at > 0 &&
           name.size() == at + std::strlen(kTempMark) + kTempSuffixLength;
}

// A process that ended mid-download (killed, or gone before its transfers finished) leaves
// its temporary files behind; the next downloader on the folder removes them.
void removeStaleTempFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (!isTempFileName(name)) continue;
        if (::unlink(joinPath(folder, name).c_str()) == 0)
            logf("download: removed %s left by an unfinished download", name.c_str());
    }
    ::closedir(dir);
}

// What travels with a unit: startBatch() fills in the batch serial, unit and path, the transfer
// sets ok or a reason, and unitEnded() reads it all.
struct UnitResult {
    std::uint64_t batch = 0;
    DownloadUnit unit;
    std::string path;
    bool ok = false;
    std::string reason;
};

}  // namespace

struct Downloader::Impl {
    DownloaderOptions options;
    SuccessFn success;
    ErrorFn error;
    ProgressFn progress;
    double connectTimeout = 10;
    double timeout = 60;
    long stallSeconds = net::TransferLimits{}.stallSeconds;

    struct Batch {
        std::string id;
        // Units that have not reported yet; the batch ends when this reaches zero.
        std::size_t pending = 0;
        std::vector<DownloadFailure> failures;
    };
    // Batches are keyed by this serial and not by the caller's id, so two batches with the same id
    // stay apart.
    std::uint64_t nextBatch = 1;
    std::map<std::uint64_t, Batch> batches;  // game thread only

    explicit Impl(GameThreadQueue& queue) : delivery(queue) {}

    net::GameThreadDelivery delivery;
    net::CurlWorker worker;  // last: joined first

    void unitEnded(const UnitResult& r);
    void finishBatchIfDone(std::uint64_t serial);
};

namespace {

// One unit's download. openTemp() must succeed before the transfer goes to the worker, as write()
// uses file_ unchecked. After that, finished() reports through ended_ exactly once, unless the
// worker stops first; then the destructor just removes the temporary file.
class FileTransfer : public net::Transfer {
  public:
    FileTransfer(UnitResult job, const net::TransferLimits& limits,
                 const DownloaderOptions& options, const net::GameThreadDelivery& delivery,
                 std::function<void(UnitResult)> ended, Downloader::ProgressFn* progress)
        : job_(std::move(job)),
          maxBytes_(options.maxFileBytes),
          check_(options.check),
          delivery_(delivery),
          ended_(std::move(ended)),
          progress_(progress) {
        CURL* e = easy();
        net::applyCommonOptions(e, job_.unit.url, limits);
        // Lets libcurl refuse a file whose announced size is over the cap; write() counts the
        // bytes itself for answers that announce none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &FileTransfer::write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &FileTransfer::onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText_);
        errorText_[0] = 0;
    }

    ~FileTransfer() override { discardTemp(); }

    // Opens the temporary file beside the final name; false if it cannot be made.
    bool openTemp() {
        // Beside the final name, so both are in the same folder and rename() can replace the
        // target in one step. mkstemp fills in the X's in place, and its unique names keep two
        // units with the same file name from writing into one file.
        tempPath_ = job_.path + kTempMark + "XXXXXX";
        int fd = ::mkstemp(tempPath_.data());
        if (fd < 0) {
            tempPath_.clear();
            return false;
        }
        file_ = ::fdopen(fd, "wb");
        if (!file_) {
            ::close(fd);
            discardTemp();
            return false;
        }
        return true;
    }

    void finished(CURLcode result) override {
        int status = net::responseStatus(easy());
        std::string& reason = job_.reason;
        // The order matters: when write() refuses data, libcurl reports only a general write
        // error, so the two flags are looked at first to give the real cause. Each later step runs
        // only if those before it passed, which means the final name never receives a partial or
        // refused file.
        if (overCap_) {
            reason = "file over " + std::to_string(maxBytes_) + " bytes";
        } else if (writeFailed_) {
            reason = "cannot write " + tempPath_;
        } else if (result != CURLE_OK) {
            reason = errorText_[0] ? errorText_ : curl_easy_strerror(result);
        } else if (status != 200) {
            reason = "status " + std::to_string(status);
        } else if (!closeTemp()) {
            reason = "cannot write " + tempPath_;
        } else if (check_ && !check_(tempPath_, reason)) {
            // The check sees a complete, closed file under its temporary name. It runs on the
            // worker thread, so a slow one holds up the other transfers.
            if (reason.empty()) reason = "content refused";
        } else if (::rename(tempPath_.c_str(), job_.path.c_str()) != 0) {
            reason = "cannot rename into " + job_.path;
        } else {
            // Forgets the name, so that discardTemp() below has nothing to remove.
            tempPath_.clear();
            // The folder part of the path: "pics/a.png" gives "pics/". With no slash, npos + 1
            // wraps to 0 and gives "", which syncFolder() takes as the current directory.
            syncFolder(job_.path.substr(0, job_.path.rfind('/') + 1));
            job_.ok = true;
        }
        discardTemp();
        if (job_.ok && progress_) postProgress(downloaded_, downloaded_);
        // job_ is moved from here on, so this stays the last step.
        ended_(std::move(job_));
    }

  private:
    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<FileTransfer*>(self);
        size_t n = size * count;
        // A file of exactly maxBytes_ passes: with a cap of 1000 and 900 written, 100 more bytes
        // are taken and 101 are not. Returning less than n makes libcurl end the transfer.
        if (static_cast<std::size_t>(t->downloaded_) + n > t->maxBytes_) {
            t->overCap_ = true;
            return 0;
        }
        if (std::fwrite(data, 1, n, t->file_) != n) {
            t->writeFailed_ = true;
            return 0;
        }
        t->downloaded_ += static_cast<std::int64_t>(n);
        return n;
    }

    static int onProgress(void* self, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t) {
        auto* t = static_cast<FileTransfer*>(self);
        // With steps of 262144 bytes, a file smaller than that posts no progress here, just the
        // final report from finished().
        if (t->progress_ && done - t->lastReported_ >= kProgressStep) {
            t->lastReported_ = done;
            t->postProgress(total, done);
        }
        return 0;
    }

    void postProgress(std::int64_t total, std::int64_t done) {
        // Only the pointer is captured: the callback is read on the game thread, where it may have
        // been replaced or emptied since. The address and id are copied, as this transfer may be
        // gone by then.
        Downloader::ProgressFn* fn = progress_;
        delivery_.post([fn, total, done, url = job_.unit.url, id = job_.unit.id] {
            if (*fn) (*fn)(total, done, url, id);
        });
    }

    bool closeTemp() {
        if (!file_) return false;
        // fflush hands stdio's buffer to the system and fsync sends it to the disk, so the data is
        // there before the rename makes it visible.
        bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
        // fclose comes first in the expression so that the file is closed even after a failed
        // flush; its own failure counts too.
        ok = (std::fclose(file_) == 0) && ok;
        file_ = nullptr;
        return ok;
    }

    // May be called repeatedly: it clears what it releases, so the destructor does nothing after
    // finished() has cleaned up.
    void discardTemp() {
        if (file_) {
            std::fclose(file_);
            file_ = nullptr;
        }
        if (!tempPath_.empty()) {
            ::unlink(tempPath_.c_str());
            tempPath_.clear();
        }
    }

    UnitResult job_;
    std::size_t maxBytes_;
    std::function<bool(const std::string&, std::string&)> check_;
    // Refers to the delivery in Impl, which is declared before the worker and so outlives its
    // transfers.
    const net::GameThreadDelivery& delivery_;
    std::function<void(UnitResult)> ended_;
    Downloader::ProgressFn* progress_;
    std::string tempPath_;
    FILE* file_ = nullptr;
    std::int64_t downloaded_ = 0;
    std::int64_t lastReported_ = 0;
    bool overCap_ = false;
    bool writeFailed_ = false;
    char errorText_[CURL_ERROR_SIZE];
};

}  // namespace

std::vector<DownloadUnit> mergeUnitsByAddress(const std::vector<DownloadUnit>& units) {
    std::vector<DownloadUnit> merged;
    // Address to index in merged. A repeated address keeps its first place but takes the later
    // name and id: A into a.png, B into b.png, A into c.png gives A into c.png, B into b.png.
    std::map<std::string, std::size_t> at;
    for (const auto& u : units) {
        auto [it, fresh] = at.emplace(u.url, merged.size());
        if (fresh) {
            merged.push_back(u);
        } else {
            merged[it->second].fileName = u.fileName;
            merged[it->second].id = u.id;
        }
    }
    // Done after merging, so a later unit with an empty id also ends up with the address as its
    // id.
    for (auto& u : merged)
        if (u.id.empty()) u.id = u.url;
    return merged;
}

Downloader::Downloader(GameThreadQueue& gameThread, DownloaderOptions options)
    : impl_(std::make_unique<Impl>(gameThread)) {
    impl_->options = std::move(options);
    // Done before this downloader starts a transfer, since its own temporary files would match as
    // well.
    removeStaleTempFiles(impl_->options.folder);
}

Downloader::~Downloader() = default;

void Downloader::setSuccessCallback(SuccessFn fn) {
    impl_->success = std::move(fn);
}
void Downloader::setErrorCallback(ErrorFn fn) {
    impl_->error = std::move(fn);
}
void Downloader::setProgressCallback(ProgressFn fn) {
    impl_->progress = std::move(fn);
}
// The time limits are copied when a batch starts, so a change applies to later batches and not to
// transfers under way.
void Downloader::setConnectTimeout(double seconds) {
    impl_->connectTimeout = seconds;
}
void Downloader::setTimeout(double seconds) {
    impl_->timeout = seconds;
}
void Downloader::setStallLimit(long seconds) {
    impl_->stallSeconds = seconds;
}
const std::string& Downloader::folder() const {
    return impl_->options.folder;
}

void Downloader::startBatch(const std::vector<DownloadUnit>& units, const std::string& batchId) {
    Impl* impl = impl_.get();
    std::uint64_t serial = impl->nextBatch++;
    std::vector<DownloadUnit> merged = mergeUnitsByAddress(units);
    auto& batch = impl->batches[serial];
    batch.id = batchId;
    // Set to the full count before any unit can report, so that an early result cannot close the
    // batch.
    batch.pending = merged.size();

    net::TransferLimits limits{impl->connectTimeout, impl->timeout, impl->stallSeconds};
    for (auto& unit : merged) {
        UnitResult job;
        job.batch = serial;
        job.path = joinPath(impl->options.folder, unit.fileName);
        job.unit = std::move(unit);

        auto inFlight = net::countInFlight();
        const char* refusal = nullptr;
        if (!net::isWebAddress(job.unit.url)) refusal = "only http and https addresses are fetched";
        // Tested second, so when both are wrong this is the reason reported.
        if (!isPlainFileName(job.unit.fileName)) refusal = "file name is not a plain name";
        auto transfer = refusal ? nullptr
                                : std::make_unique<FileTransfer>(
                                      job, limits, impl->options, impl->delivery,
                                      [impl, inFlight](UnitResult r) {
                                          impl->delivery.post([impl, r = std::move(r), inFlight] {
                                              impl->unitEnded(r);
                                              inFlight->delivered();
                                          });
                                          inFlight->answered();
                                      },
                                      &impl->progress);
        if (transfer && !transfer->openTemp()) {
            transfer.reset();
            refusal = "cannot create a temporary file";
        }
        // A refused unit reports through the same posted path as a finished one, so it counts
        // towards its batch and its error arrives in the same way.
        if (!transfer) {
            job.reason = refusal;
            impl->delivery.post([impl, r = std::move(job), inFlight] { impl->unitEnded(r); });
            inFlight->answered();
            continue;
        }
        impl->worker.add(std::move(transfer));
    }
    // With no unit to report, nothing else would close the batch; this posts the closing step,
    // which ends in the success callback.
    if (merged.empty()) {
        auto inFlight = net::countInFlight();
        impl->delivery.post([impl, serial, inFlight] { impl->finishBatchIfDone(serial); });
        inFlight->answered();
    }
}

void Downloader::Impl::unitEnded(const UnitResult& r) {
    trace::emit("download", {{"url", r.unit.url}, {"file", r.unit.fileName}, {"ok", r.ok}});
    auto it = batches.find(r.batch);
    if (it == batches.end()) return;
    if (it->second.pending > 0) --it->second.pending;
    if (r.ok) {
        if (success) success(r.unit.url, r.path, r.unit.id);
    } else {
        logf("download: %s into %s failed: %s", r.unit.url.c_str(), r.unit.fileName.c_str(),
             r.reason.c_str());
        it->second.failures.push_back({r.unit.url, r.unit.fileName, r.reason});
    }
    // Looked up again by serial instead of reusing it, as the success callback ran in between and
    // may have started other batches.
    finishBatchIfDone(r.batch);
}

void Downloader::Impl::finishBatchIfDone(std::uint64_t serial) {
    auto it = batches.find(serial);
    if (it == batches.end() || it->second.pending > 0) return;
    // Taken out of the map before the callback runs, so the callback finds the batch closed and
    // may start a new one.
    Batch done = std::move(it->second);
    batches.erase(it);
    if (done.failures.empty()) {
        // An empty address marks the success of a whole batch, after the calls for its units. If
        // any unit failed, a single error call lists the failures instead.
        if (success) success("", options.folder, done.id);
    } else {
        if (error) error(DownloadError{done.id, std::move(done.failures)});
    }
}

}  // namespace loom
