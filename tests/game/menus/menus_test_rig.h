#pragma once
// The menu tests' game: the real game booted headless on the virtual clock, from launch or
// from one screen (as the runner's --start does), with a real settings store in a folder the
// test owns, so that a second run over the same folder is a restart.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/shell_test_rig.h"
#include "platform/core/stage.h"

namespace menustest {

using shelltest::Event;
using shelltest::sameTime;
using shelltest::TempFolder;

class Game {
  public:
    // START: a screen class to open after the launch sequence, "" for the normal start.
    // PREPARE runs on the store before the game starts (what an earlier run left).
    explicit Game(const std::string& folder, const std::string& start = "",
                  const std::function<void(loom::SettingsStore&)>& prepare = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    loom::HeadlessDriver& driver() { return *driver_; }
    GameContext& game() { return shelltest::gameOf(*driver_); }
    loom::SettingsStore& store() { return context_.settings(); }
    double now() { return driver_->stage().time(); }
    void runUntil(double t) { driver_->seconds(t - now()); }
    void wait(double s) { driver_->seconds(s); }

    // A tap at a design point, or at the centre of a node's box (script form: "playBtn",
    // "rateusland.csb:yes"). Returns the game time at which the finger went down, or a
    // negative time (with a failure) when there is no such node or the point is off screen,
    // where no finger reaches.
    double tap(loom::Point design);
    double tapNode(const std::string& spec);
    // The back key, and one frame for it to be delivered.
    void back();
    // The centre of a node's box in design units.
    loom::Point centreOf(const std::string& spec);
    void down(loom::Point design);
    void up(loom::Point design);

    std::vector<Event> events(const std::string& ev = "") const;
    // "key=value" of every settings write at or after FROM.
    std::vector<std::string> settingWrites(double from = -1) const;
    // Names of the outgoing bridge messages at or after FROM, with their times.
    std::vector<std::pair<double, std::string>> messages(double from = -1) const;
    // Time of the first "scene" event naming NAME at or after FROM; negative if none.
    double sceneTime(const std::string& name, double from = -1) const;
    std::string runningScene();
    // Files of the sound effects started at or after FROM.
    std::vector<std::string> effects(double from = -1) const;
    const std::vector<std::string>& openedUrls() const { return *openedUrls_; }
    bool exited() const { return driver_->stage().finished(); }

    template <class T>
    T* screen() {
        loom::Scene* s = driver_->runningScene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<T*>(s->children().front().get());
    }

  private:
    loom::Context context_;
    std::unique_ptr<loom::HeadlessDriver> driver_;
    std::shared_ptr<std::vector<std::string>> openedUrls_ =
        std::make_shared<std::vector<std::string>>();
};

// A start in a folder of its own.
struct FreshGame {
    explicit FreshGame(const std::string& start = "",
                       const std::function<void(loom::SettingsStore&)>& prepare = {})
        : game(folder.path(), start, prepare) {}
    TempFolder folder;
    Game game;
};

}  // namespace menustest
