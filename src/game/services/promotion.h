#pragma once
// The client of the maker's cross-promotion feed; the game context owns one. It fetches the
// big-banner feed
// "/mobileGameAd.xml" and the more-apps feed "/mobileGameAd2.xml", keeps the raw answers and
// the extracted texts in the settings store, and downloads the promoted apps' pictures into
// the writable folder. It shows nothing: the big banner and the more-apps panel read what it
// leaves behind. Game thread only; the platform delivers every completion there.
//
// The feeds are outside input: feed bodies are capped at 1 MiB and pictures at 8 MiB,
// pictures are fetched over http and https only (also through redirects), a picture that
// does not decode as a PNG is refused before it replaces anything, and file names come from
// the game, never from the feed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/game_thread_queue.h"
#include "platform/net/downloader.h"
#include "platform/net/http_client.h"
#include "platform/store/settings_store.h"

class Promotion {
  public:
    // What one Promotion talks to: the game context's store, HTTP client and writable
    // folder, and the feed server of the game's options.
    struct Services {
        loom::SettingsStore* store = nullptr;
        loom::HttpClient* http = nullptr;
        loom::GameThreadQueue* gameThread = nullptr;  // where the downloader reports
        std::string writableFolder;                   // ends with '/'
        std::string feedServer;  // scheme and host, e.g. "http://127.0.0.1:8000"
    };

    explicit Promotion(Services services);
    ~Promotion();
    Promotion(const Promotion&) = delete;
    Promotion& operator=(const Promotion&) = delete;

    // Ends the downloads in flight and drops the downloader; later batches do not start.
    void stopDownloads();

    // Fetch a feed unless its pictures are already on disk since this launch.
    void callForLinks();
    void callforMoreApps();

    // The values of every <tag ...>value</tag> in `text`, in order of appearance.
    static std::vector<std::string> getData(const std::string& text, const std::string& tag);

    // `response` is null when there is none at all.
    void onHttpRequestCompletedBigBanner(const loom::HttpResponse* response);
    void onHttpRequestCompletedMoreApps(const loom::HttpResponse* response);

    void downloadImageFromUrlForNewClient(const std::vector<std::string>& addresses,
                                          const std::vector<std::string>& fileNames,
                                          const std::string& batchId);
    void downloadImageMoreAppFromUrl(const std::vector<std::string>& addresses,
                                     const std::vector<std::string>& fileNames,
                                     const std::string& batchId);

    void successCallback(const std::string& address, const std::string& storagePath,
                         const std::string& id);
    void errorCallback(const loom::DownloadError& error);
    void progressCallback(std::int64_t total, std::int64_t done, const std::string& address,
                          const std::string& id);

    // The lists of the last parsed feeds ("showAd" lists are kept; nothing reads them).
    std::vector<std::string> bigBannerNames, bigBannerPortraits, bigBannerLandscapes,
        bigBannerLinks, bigBannerShowAds;
    std::vector<std::string> moreAppNames, moreAppImages, moreAppLinks, moreAppShowAds;

    // Raised by every downloader success and error report. Nothing is decided by it: the
    // batch an error belongs to comes with the error itself.
    int callbackCount = 0;

  private:
    void startBatch(const std::vector<std::string>& addresses,
                    const std::vector<std::string>& fileNames, const std::string& batchId,
                    std::string_view completionPrefix);
    void setCompletionKeys(const std::string& batchId, std::string_view completionPrefix);

    Services services_;
    std::unique_ptr<loom::Downloader> downloader_;
    // The file names each batch id was last started with, for its completion keys.
    std::vector<std::pair<std::string, std::vector<std::string>>> batchFiles_;
    std::shared_ptr<bool> alive_;
};
