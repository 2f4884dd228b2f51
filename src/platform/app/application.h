#pragma once
// The application object. The game derives from it; exactly one exists per process, and
// constructing it makes it the process-wide application (instance()). It owns the stage.
// The runner calls, in order: surfaceAttributes() before the view exists, launchFinished()
// once, then enteredBackground() / willEnterForeground() as the app goes and comes back.

#include <functional>
#include <string>

#include "platform/base/geometry.h"
#include "platform/core/stage.h"

namespace loom {

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
  public:
    // SURFACE: the size the view will have (window or screen), in pixels.
    explicit Application(Size surface = kDesignSize);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or null.
    static Application* instance();

    virtual bool launchFinished() = 0;
    virtual void enteredBackground() {}
    virtual void willEnterForeground() {}
    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    virtual void setFrameInterval(double seconds) { stage_.setFrameInterval(seconds); }

    // Hands URL to the opener, which checks it, asks the system and traces "open-url".
    // Without an opener a log line says what would have been opened. Returns what the
    // opener returns (false without one).
    bool openUrl(const std::string& url);
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void setUrlOpener(UrlOpener opener);

    Stage& stage() { return stage_; }

  private:
    Stage stage_;
};

}  // namespace loom
