#pragma once
// The desktop stand-in for the Android application's Java side. It reads the game's bridge
// envelopes as text and answers with envelopes as text, the way the Java side would:
//
//   "loadAdMobBanner"           banner placeholder in the bottom-right corner; with "bundleid"
//                               it answers "returnFromBanner" {"bundleid": height in pixels}
//   "showAd" / "hideAd"         shows / hides the banner (once one has been loaded)
//   "requestAdMobInterstitial"  answers "returnFromAD"
//   "loadAdMobInterstitial"     full-window placeholder with a close button; headless or
//                               without ads it closes itself after 2 s of game time; closing
//                               answers "onCloseReturn"
//   "savePhoto"                 copies the writable folder's "GalleryImageName.png" into the
//                               gallery folder under a new name; trace "gallery" {"path"};
//                               a copy that worked shows "Saved to your pictures" for 2.2 s
//
// The runner calls update, appendDraw (after the scene) and handleTouch (before the scene)
// each frame, all on the game thread. The host knows the game only through JSON text.

#include <ctime>
#include <functional>
#include <string>

#include "platform/base/draw_list.h"
#include "platform/base/geometry.h"
#include "platform/files/user_folders.h"

namespace host {

enum class TouchPhase { Down, Move, Up, Cancel };

struct HostOptions {
    // No window: nobody can press the interstitial's close button.
    bool headless = false;
    // --no-ads: nothing is drawn, but every message is still answered.
    bool noAds = false;
    // Folders; empty means those of FOLDERS (the game's context) at the time of use.
    std::string writableDir;
    std::string galleryDir;
    const loom::UserFolders* folders = nullptr;
    // The wall clock that names gallery files (replaceable in tests).
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };
};

class DesktopHost {
  public:
    // The banner's height in design units (a phone banner's 50 points on a 640-high design).
    static constexpr float kBannerHeight = 50;
    static constexpr float kBannerWidth = 320;
    static constexpr double kInterstitialSelfCloseSeconds = 2.0;
    static constexpr double kSavedNoticeSeconds = 2.2;

    explicit DesktopHost(HostOptions options = {});

    // Where the host's answers go (toward the game's inbound path).
    void setReplySink(std::function<void(const std::string& json)> sink) {
        reply_ = std::move(sink);
    }
    // Makes this host the game's desktop peer: the game's outgoing envelopes come to
    // receive(), and the answers go into the platform's inbound channel, which queues them
    // for the game thread. The host must outlive the connection (disconnect() ends it).
    void connectToNativeChannel();
    void disconnect();

    // One envelope from the game. Garbage is logged and ignored.
    void receive(const std::string& json);

    // The window's height in pixels, for the banner height the host reports.
    void setSurfaceHeight(float pixels) { surfaceHeight_ = pixels; }

    void update(double dt);
    // Appends the placeholders in design units; draws nothing with noAds.
    void appendDraw(loom::DrawList& out) const;
    // True when the host took the touch (an interstitial covers the game).
    bool handleTouch(TouchPhase phase, loom::Point designPoint);

    bool bannerShown() const { return bannerLoaded_ && bannerVisible_; }
    bool savedNoticeShown() const { return savedNoticeAge_ >= 0; }
    bool interstitialShown() const { return interstitialOpen_; }
    // Design-unit rectangles of the placeholders.
    static loom::Rect bannerRect();
    static loom::Rect closeButtonRect();

  private:
    void answer(const char* name, const char* paramKey = nullptr, const std::string& value = {});
    void loadBanner(bool reportHeight);
    void openInterstitial();
    void closeInterstitial();
    void savePhoto();
    std::string galleryDir() const;

    HostOptions options_;
    std::function<void(const std::string&)> reply_;
    float surfaceHeight_ = 640;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    bool interstitialOpen_ = false;
    double interstitialAge_ = 0;
    bool closePressed_ = false;
    double savedNoticeAge_ = -1;  // seconds the saved note has shown; below 0 when it is not
};

}  // namespace host
