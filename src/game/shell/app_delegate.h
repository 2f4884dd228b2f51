#pragma once
// The game's application object. The platform calls it when launching has finished and when
// the game goes to the background and comes back; it holds no data of its own beyond the
// screen a run was asked to start on.
//
// Exactly one exists per process: the runner (or the Android entry) makes it with
// createApplication and owns it for the whole run.

#include <memory>
#include <string>

#include "platform/app/application.h"

class AppDelegate : public loom::Application {
  public:
    // SURFACE: the window or screen size in pixels. START_SCREEN: a screen class (see
    // scene_map.h) to open instead of the first scene, once the launch sequence has run;
    // empty for the normal start.
    explicit AppDelegate(loom::Size surface = loom::kDesignSize, std::string startScreen = {});
    ~AppDelegate() override;

    bool launchFinished() override;
    void enteredBackground() override;
    void willEnterForeground() override;
    loom::SurfaceAttributes surfaceAttributes() const override;

  private:
    std::string startScreen_;
};

// Appends the game's resource folders to the search path ("Armatures", "misc", "scenes",
// "sounds", "promotion", in that order, after the assets root), once per process.
void appendGameSearchPaths();

// Makes the one application object of the process.
std::unique_ptr<loom::Application> createApplication(loom::Size surface,
                                                     const std::string& startScreen = {});
