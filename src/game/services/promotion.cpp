/*
 * Fetches two promotion feeds over HTTP, cuts the tagged values out of their text and downloads
 * the pictures they point to, one batch per feed. A feed request ends in its completion handler,
 * which stores the body and texts and passes addresses and file names to startBatch; the
 * downloader then reports back through successCallback or errorCallback. The settings store
 * carries the outcome: a flag per feed decides whether it is requested again, and a completion key
 * per picture tells whether its file has arrived. Those keys are lowered before a batch starts and
 * raised only on success. The batch id ties a report to its feed, and batchFiles_ ties it to its
 * files.
 */
#include "game/services/promotion.h"

#include "game/services/feed_address.h"
#include "game/services/promotion_picture_check.h"
#include "game/services/settings_keys.h"
#include "platform/base/log.h"
#include "platform/files/user_folders.h"

namespace {

constexpr const char* kBigBannerFeed = "/mobileGameAd.xml";
constexpr const char* kMoreAppsFeed = "/mobileGameAd2.xml";
// The two batch ids are compared in successCallback and errorCallback to pick the keys to change,
// so a batch started under another id would finish without setting any flag.
constexpr const char* kBigBannerBatch = "portrait1";
constexpr const char* kMoreAppsBatch = "moreappsimages";
// Entries are numbered 0 to 10 in the store keys. The text of the short-feed log message repeats
// the 11 as a literal, so the two change together.
constexpr int kMoreAppsEntries = 11;
constexpr double kConnectTimeoutSeconds = 4;
constexpr std::size_t kFeedBodyCap = 1024 * 1024;
constexpr std::size_t kPictureCap = 8 * 1024 * 1024;

// Lets a file name be appended directly: "/data/files" becomes "/data/files/". An empty folder
// stays empty, because adding a slash would turn it into the root folder.
std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The values of TAG in TEXT that are addresses, as the addresses they stand for.
std::vector<std::string> addressesIn(const std::string& text, const char* tag) {
    // Values are decoded in place, none dropped, so entry n here still belongs to entry n of the
    // feed's other lists.
    std::vector<std::string> values = Promotion::getData(text, tag);
    for (std::string& v : values) v = feedAddress(v);
    return values;
}

// Each picture file is named after its key ("gameName0" -> "gameName0.png"), and the keys
// about it join the file name without its extension again.
std::string pictureFile(keys::Key family, int n) {
    return keys::familyKey(family, n) + ".png";
}

// "gameName0.png" -> "gameName0".
std::string stem(const std::string& fileName) {
    auto dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

Promotion::Promotion(Services services)
    : services_(std::move(services)), alive_(std::make_shared<bool>(true)) {
    // Must come before the downloader options copy the folder: startBatch builds the stored
    // picture paths from the same string, and both have to name the same place.
    services_.writableFolder = withSlash(services_.writableFolder);
    while (!services_.feedServer.empty() && services_.feedServer.back() == '/')
        services_.feedServer.pop_back();

    loom::DownloaderOptions options;
    options.folder = services_.writableFolder;
    options.maxFileBytes = kPictureCap;
    options.check = promotionPictureIsUsable;
    downloader_ = std::make_unique<loom::Downloader>(*services_.gameThread, std::move(options));
    downloader_->setSuccessCallback(
        [this](const std::string& address, const std::string& path, const std::string& id) {
            successCallback(address, path, id);
        });
    downloader_->setErrorCallback([this](const loom::DownloadError& e) { errorCallback(e); });
    downloader_->setProgressCallback(
        [this](std::int64_t total, std::int64_t done, const std::string& address,
               const std::string& id) { progressCallback(total, done, address, id); });
}

// Each pending HTTP callback holds its own copy of the shared flag, which therefore outlives this
// object. Once it is false, a late answer returns without touching the destroyed Promotion.
Promotion::~Promotion() {
    *alive_ = false;
}

// With downloader_ null, startBatch returns before it writes anything. A feed answer that arrives
// later is still parsed and stored, but its pictures are not fetched.
void Promotion::stopDownloads() {
    downloader_.reset();
}

// The flag is raised only by successCallback, so a feed whose request or pictures failed, or that
// listed no pictures, is requested again on the next call.
void Promotion::callForLinks() {
    if (services_.store->getBool(keys::downloadBigBanner)) return;
    loom::HttpRequest request{services_.feedServer + kBigBannerFeed, "Get Response", kFeedBodyCap};
    // The callback may run after this object is gone, so *alive has to be tested before any use of
    // this.
    services_.http->get(std::move(request), [this, alive = alive_](const loom::HttpResponse& r) {
        if (*alive) onHttpRequestCompletedBigBanner(&r);
    });
    services_.http->setConnectTimeout(kConnectTimeoutSeconds);
}

void Promotion::callforMoreApps() {
    if (services_.store->getBool(keys::downloadmoreapps)) return;
    loom::HttpRequest request{services_.feedServer + kMoreAppsFeed, "Get Response", kFeedBodyCap};
    services_.http->get(std::move(request), [this, alive = alive_](const loom::HttpResponse& r) {
        if (*alive) onHttpRequestCompletedMoreApps(&r);
    });
    services_.http->setConnectTimeout(kConnectTimeoutSeconds);
}

// A plain text search, not an XML parser. The opening text has no '>' so that a tag with
// attributes matches too: for the tag "name", <name id="1">Cat</name><name>Dog</name> gives "Cat"
// and "Dog". An empty element gives an empty string, which keeps later values at their positions.
// Entities and CDATA are returned as written.
std::vector<std::string> Promotion::getData(const std::string& text, const std::string& tag) {
    std::vector<std::string> values;
    if (tag.empty()) return values;
    const std::string opening = "<" + tag;
    const std::string closing = "</" + tag;
    std::size_t pos = 0;
    for (;;) {
        std::size_t open = text.find(opening, pos);
        if (open == std::string::npos) break;
        std::size_t end = text.find('>', open + opening.size());
        if (end == std::string::npos) break;  // malformed from here on
        std::size_t start = end + 1;
        std::size_t close = text.find(closing, start);
        // An element without its closing tag ends the search; the values found before it are kept.
        if (close == std::string::npos) break;
        values.push_back(text.substr(start, close - start));
        // The next search starts at the closing tag, whose "</" cannot match the opening text, so
        // no element is found twice and pos grows on every pass.
        pos = close;
    }
    return values;
}

void Promotion::onHttpRequestCompletedBigBanner(const loom::HttpResponse* response) {
    // Returning here leaves the store and the lists as the last good answer set them. A null
    // response is logged as status 0.
    if (!response || response->status != 200) {
        loom::logf("promotion: big-banner feed not loaded (status %d)",
                   response ? response->status : 0);
        return;
    }
    // Cuts the body at its first NUL byte. Without one, find returns npos and substr keeps the
    // whole body.
    std::string body = response->body.substr(0, response->body.find('\0'));
    // A body without a single entry is not a feed (an error page, a captive portal): keep
    // what the last good answer left.
    if (getData(body, "name").empty() && getData(body, "portrait").empty() &&
        getData(body, "landscape").empty() && getData(body, "link").empty()) {
        loom::logf("promotion: big-banner feed %s has no entries; ignored", response->url.c_str());
        return;
    }
    auto& store = *services_.store;
    store.setString(keys::rulesloadBiggerBannerResponce, body);
    std::string text = store.getString(keys::rulesloadBiggerBannerResponce);
    bigBannerNames = getData(text, "name");
    // Links and picture addresses as XML tools write them (whitespace, CDATA, "&amp;"):
    // decoded here, checked where they are opened and fetched.
    bigBannerPortraits = addressesIn(text, "portrait");
    bigBannerLandscapes = addressesIn(text, "landscape");
    bigBannerLinks = addressesIn(text, "link");
    bigBannerShowAds = getData(text, "showAd");

    // Each index is checked on its own because the feed may be short; a missing name leaves the
    // key's earlier text in place.
    if (bigBannerNames.size() > 0)
        store.setString(keys::familyKey(keys::gameNamePrefix, 0), bigBannerNames[0]);
    if (bigBannerNames.size() > 1)
        store.setString(keys::familyKey(keys::gameNamePrefix, 1), bigBannerNames[1]);
    if (!bigBannerLinks.empty())
        store.setString(keys::familyKey(keys::BiggBannerlinkgetPrefix, 0), bigBannerLinks[0]);
    if (bigBannerNames.size() < 2 || bigBannerPortraits.empty() || bigBannerLandscapes.empty() ||
        bigBannerLinks.empty())
        loom::logf(
            "promotion: big-banner feed is short (%zu names, %zu portrait, %zu landscape, "
            "%zu links); only what is there is used",
            bigBannerNames.size(), bigBannerPortraits.size(), bigBannerLandscapes.size(),
            bigBannerLinks.size());

    // Lowered before the new batch starts, since the pictures on disk may no longer match the
    // texts just stored. If no batch starts, it stays false.
    store.setBool(keys::downloadBigBanner, false);

    std::vector<std::string> addresses, fileNames;
    // File names are tied to the role, not to the position in the batch: the portrait is
    // gameName0.png and the landscape gameName1.png. With no portrait in the feed, the landscape
    // still goes to gameName1.png.
    if (!bigBannerPortraits.empty()) {
        addresses.push_back(bigBannerPortraits[0]);
        fileNames.push_back(pictureFile(keys::gameNamePrefix, 0));
    }
    if (!bigBannerLandscapes.empty()) {
        addresses.push_back(bigBannerLandscapes[0]);
        fileNames.push_back(pictureFile(keys::gameNamePrefix, 1));
    }
    downloadImageFromUrlForNewClient(addresses, fileNames, kBigBannerBatch);
}

void Promotion::onHttpRequestCompletedMoreApps(const loom::HttpResponse* response) {
    if (!response || response->status != 200) {
        loom::logf("promotion: more-apps feed not loaded (status %d)",
                   response ? response->status : 0);
        return;
    }
    std::string body = response->body.substr(0, response->body.find('\0'));
    // The same rule as for the big banner: a body without any entry must not replace the stored
    // feed.
    if (getData(body, "name").empty() && getData(body, "image").empty() &&
        getData(body, "link").empty()) {
        loom::logf("promotion: more-apps feed %s has no entries; ignored", response->url.c_str());
        return;
    }
    auto& store = *services_.store;
    store.setString(keys::rulesloadMoreAppResponce, body);
    std::string text = store.getString(keys::rulesloadMoreAppResponce);
    moreAppNames = getData(text, "name");
    moreAppImages = addressesIn(text, "image");
    moreAppLinks = addressesIn(text, "link");
    moreAppShowAds = getData(text, "showAd");

    // Each list is checked separately. With 9 names and 7 links, name keys 0 to 8 and link keys 0
    // to 6 are written, and the higher ones keep their earlier text. Entries past the eleventh are
    // not stored.
    for (int i = 0; i < kMoreAppsEntries; ++i) {
        std::size_t n = static_cast<std::size_t>(i);
        if (n < moreAppNames.size())
            store.setString(keys::familyKey(keys::moregameNamePrefix, i), moreAppNames[n]);
        if (n < moreAppLinks.size())
            store.setString(keys::familyKey(keys::moregamelinkgetPrefix, i), moreAppLinks[n]);
    }
    if (moreAppNames.size() < kMoreAppsEntries || moreAppImages.size() < kMoreAppsEntries ||
        moreAppLinks.size() < kMoreAppsEntries)
        loom::logf(
            "promotion: more-apps feed is short (%zu names, %zu images, %zu links of 11); "
            "only what is there is used",
            moreAppNames.size(), moreAppImages.size(), moreAppLinks.size());

    store.setBool(keys::downloadmoreapps, false);

    std::vector<std::string> addresses, fileNames;
    // Picture i is named with the same number as name and link i, which is how they are matched
    // later. Fifteen images still give only moregameName0.png to moregameName10.png.
    for (int i = 0; i < kMoreAppsEntries && static_cast<std::size_t>(i) < moreAppImages.size();
         ++i) {
        addresses.push_back(moreAppImages[static_cast<std::size_t>(i)]);
        fileNames.push_back(pictureFile(keys::moregameNamePrefix, i));
    }
    downloadImageMoreAppFromUrl(addresses, fileNames, kMoreAppsBatch);
}

void Promotion::downloadImageFromUrlForNewClient(const std::vector<std::string>& addresses,
                                                 const std::vector<std::string>& fileNames,
                                                 const std::string& batchId) {
    // This prefix must match the one successCallback uses for the big-banner batch, or the keys
    // lowered here would never be raised. For gameName0.png the key is
    // "downloadComplete1gameName0".
    startBatch(addresses, fileNames, batchId, keys::downloadComplete1Prefix);
}

void Promotion::downloadImageMoreAppFromUrl(const std::vector<std::string>& addresses,
                                            const std::vector<std::string>& fileNames,
                                            const std::string& batchId) {
    startBatch(addresses, fileNames, batchId, keys::downloadCompletePrefix);
}

// Keys are built from the file name ("ImagePath" + "gameName1.png", "downloadComplete1" +
// "gameName1"), so an entry missing from a short feed cannot shift its neighbours' keys.
void Promotion::startBatch(const std::vector<std::string>& addresses,
                           const std::vector<std::string>& fileNames, const std::string& batchId,
                           std::string_view completionPrefix) {
    if (!downloader_) return;
    // Addresses and file names are paired by index, and a surplus in either list is ignored: three
    // addresses with two names start two downloads.
    std::size_t count = std::min(addresses.size(), fileNames.size());
    if (count == 0) {
        // Nothing to fetch is not a completed batch: the flag stays false and the panel keeps
        // its own pictures.
        loom::debugf("promotion: batch %s has no pictures; not started", batchId.c_str());
        return;
    }
    auto& store = *services_.store;
    store.setBool(keys::laodingImages, true);
    std::vector<loom::DownloadUnit> units;
    std::vector<std::string> names(fileNames.begin(), fileNames.begin() + static_cast<long>(count));
    for (std::size_t i = 0; i < count; ++i) {
        // Both keys are written before the download begins. The path key says where the picture
        // will be, not that it is there; only the completion key tells that.
        store.setBool(keys::familyKey(completionPrefix, stem(names[i])), false);
        store.setString(keys::familyKey(keys::ImagePathPrefix, names[i]),
                        services_.writableFolder + names[i]);
        units.push_back({addresses[i], names[i], addresses[i]});
    }
    bool known = false;
    // An id keeps a single entry, so restarting a batch replaces its file list and
    // setCompletionKeys does not mark files of an earlier run. The list is recorded before the
    // downloader starts, so a report finds it in place.
    for (auto& [id, files] : batchFiles_) {
        if (id == batchId) {
            files = names;
            known = true;
        }
    }
    if (!known) batchFiles_.emplace_back(batchId, names);

    downloader_->startBatch(units, batchId);
    downloader_->setConnectTimeout(kConnectTimeoutSeconds);
}

// Raises the keys that startBatch lowered, from the file names recorded for that id. An id that
// was never started changes nothing.
void Promotion::setCompletionKeys(const std::string& batchId, std::string_view completionPrefix) {
    for (auto& [id, files] : batchFiles_)
        if (id == batchId)
            for (auto& name : files)
                services_.store->setBool(keys::familyKey(completionPrefix, stem(name)), true);
}

// The id is the batch's, not a picture's: one report marks every file of the batch as complete.
// The feed's flag also goes up, which stops further requests for that feed. An unknown id only
// raises the counter.
void Promotion::successCallback(const std::string& address, const std::string& storagePath,
                                const std::string& id) {
    (void)address;
    (void)storagePath;
    ++callbackCount;
    auto& store = *services_.store;
    if (id == kBigBannerBatch) {
        setCompletionKeys(id, keys::downloadComplete1Prefix);
        store.setBool(keys::internetoff, true);
        store.setBool(keys::downloadBigBanner, true);
    } else if (id == kMoreAppsBatch) {
        store.setBool(keys::downloadmoreapps, true);
        setCompletionKeys(id, keys::downloadCompletePrefix);
        store.setBool(keys::internetoff, true);
    }
}

// Each error belongs to one batch and resets that batch's keys only, so a failed more-apps
// picture can no longer clear the big banner's (and the other way round).
void Promotion::errorCallback(const loom::DownloadError& error) {
    ++callbackCount;
    // Calling front() on an empty vector is undefined, so an error without failures is logged with
    // a default one.
    loom::DownloadFailure first =
        error.failures.empty() ? loom::DownloadFailure{} : error.failures.front();
    loom::logf("promotion: batch %s failed (%zu of its pictures), first %s: %s",
               error.batchId.c_str(), error.failures.size(), first.url.c_str(),
               first.reason.c_str());
    auto& store = *services_.store;
    // With the flag down, the next callForLinks requests the feed again. Names, links and image
    // paths stay in the store, and the completion keys keep the false that startBatch gave them.
    if (error.batchId == kBigBannerBatch) {
        store.setString(keys::rulesloadBiggerBannerResponce, keys::kNullText);
        store.setBool(keys::downloadBigBanner, false);
    } else if (error.batchId == kMoreAppsBatch) {
        store.setString(keys::rulesloadMoreAppResponce, keys::kNullText);
        store.setBool(keys::downloadmoreapps, false);
    }
}

void Promotion::progressCallback(std::int64_t, std::int64_t, const std::string&,
                                 const std::string&) {}
