#pragma once
// The game's application object. The platform calls it when launching has finished and when
// the game goes to the background and comes back. It owns the game's context, which every
// screen is handed, and knows the screen a run was asked to start on.
//
// The runner (or the Android entry) makes it with createApplication and owns it for the whole
// run; a test makes one per game it plays.

#include <memory>
#include <string>

#include "platform/app/application.h"
#include "services/game_context.h"

class AppDelegate : public loom::Application {
  public:
    // SURFACE: the window or screen size in pixels. START_SCREEN: a screen class (see
    // scene_map.h) to open instead of the first scene, once the launch sequence has run;
    // empty for the normal start. OPTIONS: the game's addresses; its screens are the shell's.
    explicit AppDelegate(loom::Context& context, loom::Size surface = loom::kDesignSize,
                         std::string startScreen = {}, GameOptions options = {});
    ~AppDelegate() override;

    bool launchFinished() override;
    void enteredBackground() override;
    void willEnterForeground() override;
    loom::SurfaceAttributes surfaceAttributes() const override;

    GameContext& game() { return game_; }

  private:
    std::string startScreen_;
    GameContext game_;
};

// Appends the game's resource folders to LOCATOR's search path ("Armatures", "misc", "scenes",
// "sounds", "promotion", in that order, after the assets root); a folder already there is not
// added again.
void appendGameSearchPaths(loom::FileLocator& locator);

// Makes the application object of one game, on CONTEXT.
std::unique_ptr<loom::Application> createApplication(loom::Context& context, loom::Size surface,
                                                     const std::string& startScreen = {},
                                                     GameOptions options = {});
