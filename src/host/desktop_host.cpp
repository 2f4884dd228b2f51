#include "host/desktop_host.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "host/gallery_copy.h"
#include "host/placeholder_art.h"
#include "platform/base/log.h"
#include "platform/base/trace.h"
#include "platform/files/path_names.h"
#include "platform/files/user_folders.h"
#include "platform/jni/native_channel.h"

namespace host {
namespace {

using JsonPtr = std::unique_ptr<json_t, decltype(&json_decref)>;

constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;
// A touch may land a hair outside the button's drawn edge and still mean it.
constexpr float kCloseSlop = 8;

std::string text(const json_t* s) {
    return {json_string_value(s), json_string_length(s)};
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)) {
    // A photo copy killed part-way in an earlier run left its temporary file in the gallery.
    if (std::string gallery = galleryDir(); !gallery.empty()) removeAbandonedGalleryCopies(gallery);
}

std::string DesktopHost::galleryDir() const {
    if (!options_.galleryDir.empty()) return options_.galleryDir;
    return options_.folders ? options_.folders->gallery() : std::string();
}

void DesktopHost::connectToNativeChannel() {
    loom::native::setDesktopPeer([this](const std::string& json) { receive(json); });
    setReplySink([](const std::string& json) { loom::native::deliverInbound(json); });
}

void DesktopHost::disconnect() {
    loom::native::setDesktopPeer(nullptr);
    setReplySink(nullptr);
}

void DesktopHost::receive(const std::string& json) {
    json_error_t error;
    JsonPtr root(json_loadb(json.data(), json.size(), 0, &error), json_decref);
    if (!root) {
        loom::logf("host: message from the game is not JSON (line %d: %s)", error.line, error.text);
        return;
    }
    json_t* name = json_object_get(root.get(), "calling_method_name");
    if (!json_is_string(name)) {
        loom::logLine("host: message from the game without a text \"calling_method_name\"");
        return;
    }
    json_t* params = json_object_get(root.get(), "calling_method_params");
    const std::string method = text(name);
    if (method == "loadAdMobBanner") {
        loadBanner(json_object_get(params, "bundleid") != nullptr);
    } else if (method == "showAd") {
        bannerVisible_ = true;
    } else if (method == "hideAd") {
        bannerVisible_ = false;
    } else if (method == "requestAdMobInterstitial") {
        answer("returnFromAD");
    } else if (method == "loadAdMobInterstitial") {
        openInterstitial();
    } else if (method == "savePhoto") {
        savePhoto();
    } else {
        loom::logf("host: unknown message \"%s\" ignored", method.c_str());
    }
}

void DesktopHost::answer(const char* name, const char* paramKey, const std::string& value) {
    JsonPtr envelope(json_object(), json_decref);
    json_object_set_new(envelope.get(), "calling_method_name", json_string(name));
    if (paramKey) {
        json_t* params = json_object();
        json_object_set_new(params, paramKey, json_stringn(value.data(), value.size()));
        json_object_set_new(envelope.get(), "calling_method_params", params);
    }
    char* dumped = json_dumps(envelope.get(), JSON_COMPACT | JSON_ENSURE_ASCII);
    if (!dumped) return;
    std::string out(dumped);
    std::free(dumped);
    if (reply_) reply_(out);
}

void DesktopHost::loadBanner(bool reportHeight) {
    bannerLoaded_ = true;
    bannerVisible_ = true;
    if (reportHeight) {
        long pixels = std::lround(kBannerHeight * surfaceHeight_ / kDesignHeight);
        answer("returnFromBanner", "bundleid", std::to_string(pixels));
    }
}

void DesktopHost::openInterstitial() {
    if (interstitialOpen_) {
        loom::debugLine("host: an interstitial is already open; the second request is ignored");
        return;
    }
    interstitialOpen_ = true;
    interstitialAge_ = 0;
    closePressed_ = false;
}

void DesktopHost::closeInterstitial() {
    interstitialOpen_ = false;
    closePressed_ = false;
    answer("onCloseReturn");
}

void DesktopHost::savePhoto() {
    std::string writable = options_.writableDir;
    if (writable.empty() && options_.folders) writable = options_.folders->writable();
    const std::string gallery = galleryDir();
    if (writable.empty() || gallery.empty()) {
        loom::logLine("host: no folders to copy the photo between");
        return;
    }
    std::string why;
    auto copied = copyIntoGallery(loom::joinPath(writable, "GalleryImageName.png"), gallery,
                                  options_.clock(), &why);
    if (!copied) {
        loom::logf("host: photo not copied into the gallery: %s", why.c_str());
        return;
    }
    loom::trace::emit("gallery", {{"path", *copied}});
    // What the phone's gallery shows after a save: a short note that it worked.
    savedNoticeAge_ = 0;
}

void DesktopHost::update(double dt) {
    if (savedNoticeAge_ >= 0) {
        savedNoticeAge_ += dt;
        if (savedNoticeAge_ > kSavedNoticeSeconds) savedNoticeAge_ = -1;
    }
    if (!interstitialOpen_) return;
    // Without a window or without ads nobody can press the close button.
    if (!options_.headless && !options_.noAds) return;
    interstitialAge_ += dt;
    // The epsilon keeps sixty 1/30 s steps from missing 2 s by a rounding error.
    if (interstitialAge_ + 1e-6 >= kInterstitialSelfCloseSeconds) closeInterstitial();
}

void DesktopHost::appendDraw(loom::DrawList& out) const {
    // The saved note is no ad: it shows without ads too. It fades in and out.
    if (savedNoticeAge_ >= 0) {
        constexpr double kFadeIn = 0.15, kFadeOut = 0.4;
        const double left = kSavedNoticeSeconds - savedNoticeAge_;
        drawSavedNotice(
            out, static_cast<float>(std::min({1.0, savedNoticeAge_ / kFadeIn, left / kFadeOut})));
    }
    if (options_.noAds) return;
    if (bannerShown()) drawBanner(out, bannerRect());
    if (interstitialOpen_) drawInterstitial(out, closeButtonRect());
}

bool DesktopHost::handleTouch(TouchPhase phase, loom::Point p) {
    if (!interstitialOpen_ || options_.noAds) return false;
    loom::Rect close = closeButtonRect();
    loom::Rect target(close.minX() - kCloseSlop, close.minY() - kCloseSlop,
                      close.size.width + 2 * kCloseSlop, close.size.height + 2 * kCloseSlop);
    switch (phase) {
        case TouchPhase::Down:
            closePressed_ = target.contains(p);
            break;
        case TouchPhase::Move:
            break;
        case TouchPhase::Up:
            if (closePressed_ && target.contains(p)) {
                closeInterstitial();
                return true;
            }
            closePressed_ = false;
            break;
        case TouchPhase::Cancel:
            closePressed_ = false;
            break;
    }
    // The interstitial covers the whole game: nothing under it may be touched.
    return true;
}

loom::Rect DesktopHost::bannerRect() {
    // A phone banner is about 320 x 50 points. The screens keep their bottom-right corner
    // free (home, sound, camera and done sit at the bottom left and centre), so that is where
    // the Java side anchors it; a full-width strip would hide those buttons.
    return {kDesignWidth - kBannerWidth, 0, kBannerWidth, kBannerHeight};
}

loom::Rect DesktopHost::closeButtonRect() {
    return {884, 564, 56, 56};
}

}  // namespace host
