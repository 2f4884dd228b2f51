// The promotion feeds: any answer body goes through the tag search and both feed handlers
// (texts stored, picture batches started) without a crash, and what the handlers store is
// what the search found. The downloads the handlers start never leave this machine: every
// address goes through a proxy on a closed local port, so each transfer is refused at once.
//
// Run: fuzz_promotion_feed -max_len=8192 -dict=fuzz/promotion/promotion.dict [corpus folders]

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/fuzz_support.h"
#include "game/services/feed_address.h"
#include "game/services/promotion.h"
#include "platform/base/game_thread_queue.h"
#include "platform/base/log.h"
#include "platform/store/settings_store.h"

namespace {

constexpr const char* kClosedPort = "http://127.0.0.1:9";

void keepNetworkLocal() {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        ::setenv(name, kClosedPort, 1);
    ::unsetenv("no_proxy");
    ::unsetenv("NO_PROXY");
}

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::vector<std::string> checkedValues(const std::string& text, const std::string& tag) {
    std::vector<std::string> values = Promotion::getData(text, tag);
    if (values.size() > occurrences(text, "<" + tag))
        fuzz::fail("more " + tag + " values than opening tags");
    for (const std::string& v : values)
        if (v.find("</" + tag) != std::string::npos)
            fuzz::fail("a " + tag + " value holds its own closing tag");
    return values;
}

void expectStored(loom::SettingsStore& store, const char* key, const std::vector<std::string>& list,
                  std::size_t index) {
    if (index < list.size() && store.getString(key) != list[index])
        fuzz::fail(std::string(key) + " is not the feed's entry");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool setUp = (loom::setLogEcho(false), keepNetworkLocal(), true);
    (void)setUp;
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::string text = body.substr(0, body.find('\0'));
    for (const char* tag : {"name", "portrait", "landscape", "link", "showAd", "image"})
        checkedValues(text, tag);
    // An address field decodes to no more than it was written with, without whitespace round it.
    for (const std::string& v : Promotion::getData(text, "link")) {
        const std::string address = feedAddress(v);
        if (address.size() > v.size()) fuzz::fail("a decoded link is longer than its text");
        const auto edge = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        if (!address.empty() && (edge(address.front()) || edge(address.back())))
            fuzz::fail("a decoded link keeps whitespace round it");
    }

    loom::SettingsStore store;  // in memory: never opened
    loom::GameThreadQueue gameThread;
    Promotion promotion({&store, nullptr, &gameThread, fuzz::scratchFolder(), kClosedPort});

    loom::HttpResponse answer;
    answer.url = std::string(kClosedPort) + "/mobileGameAd.xml";
    answer.tag = "Get Response";
    answer.status = 200;
    answer.body = body;
    promotion.onHttpRequestCompletedBigBanner(&answer);
    if (!promotion.bigBannerNames.empty()) {
        if (store.getString("rulesloadBiggerBannerResponce") != text)
            fuzz::fail("the stored big-banner answer is not the body");
        expectStored(store, "gameName0", promotion.bigBannerNames, 0);
        expectStored(store, "gameName1", promotion.bigBannerNames, 1);
        expectStored(store, "BiggBannerlinkget0", promotion.bigBannerLinks, 0);
    }
    answer.url = std::string(kClosedPort) + "/mobileGameAd2.xml";
    promotion.onHttpRequestCompletedMoreApps(&answer);
    for (std::size_t i = 0; i < promotion.moreAppNames.size() && i < 11; ++i)
        expectStored(store, ("moregameName" + std::to_string(i)).c_str(), promotion.moreAppNames,
                     i);

    // The answers that are not feeds change nothing.
    answer.status = 404;
    promotion.onHttpRequestCompletedBigBanner(&answer);
    promotion.onHttpRequestCompletedMoreApps(nullptr);

    // Batch reports, as the downloader gives them, with the feed's own addresses.
    std::string address = promotion.moreAppImages.empty() ? "" : promotion.moreAppImages[0];
    promotion.errorCallback({"moreappsimages", {{address, "moregameName0.png", "refused"}}});
    promotion.errorCallback({"portrait1", {}});
    promotion.successCallback("", fuzz::scratchFolder(), "portrait1");
    promotion.successCallback(address, fuzz::scratchFolder() + "moregameName0.png", address);
    promotion.successCallback("", fuzz::scratchFolder(), "moreappsimages");
    if (!store.getBool("downloadmoreapps") || !store.getBool("downloadBigBanner"))
        fuzz::fail("a completed batch is not marked complete");

    promotion.stopDownloads();
    gameThread.runPending();
    return 0;
}
