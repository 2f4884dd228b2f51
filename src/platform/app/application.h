#pragma once
// The application object. The game derives from it; the host makes one with the platform
// context it has set up and hands the context down through it: the application's stage
// knows it, and so does whatever the game builds from the application. The runner calls, in
// order: surfaceAttributes() before the view exists, launchFinished() once, then
// enteredBackground() / willEnterForeground() as the app goes and comes back.

#include <string>

#include "platform/app/context.h"
#include "platform/base/geometry.h"
#include "platform/core/stage.h"

namespace loom {

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
  public:
    // CONTEXT: the platform's services; it outlives the application. SURFACE: the size the
    // view will have (window or screen), in pixels.
    explicit Application(Context& context, Size surface = kDesignSize);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool launchFinished() = 0;
    virtual void enteredBackground() {}
    virtual void willEnterForeground() {}
    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    virtual void setFrameInterval(double seconds) { stage_.setFrameInterval(seconds); }

    // The context's opener: see Context::openUrl.
    bool openUrl(const std::string& url) { return context_.openUrl(url); }

    Context& context() { return context_; }
    Stage& stage() { return stage_; }

  private:
    Context& context_;
    Stage stage_;
};

}  // namespace loom
