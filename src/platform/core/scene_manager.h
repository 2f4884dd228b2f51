#pragma once
// Which scene runs, and the fade between scenes. No stack: a replaced scene is released.
//
// Timing of replace(next), a 0.5 s fade through black:
//   - at the call: NEXT is entered (onEnter; its actions and updates run from the next frame);
//   - until the midpoint (0.25 s) the outgoing scene keeps stepping; after it, it only waits;
//   - at the end (0.5 s): trace "scene" {name}, NEXT's onEntryTransitionEnd, then the
//     outgoing scene's onExit, and it is released; NEXT is now running().
// A replace asked for during a fade waits for that fade to end (the last one asked wins).
// Touches that arrive during a fade are dropped. runFirst(scene) makes SCENE running at
// once: onEnter, trace "scene", onEntryTransitionEnd.

#include <memory>
#include <optional>

#include "platform/core/scene.h"

namespace loom {

inline constexpr double kSceneFadeSeconds = 0.5;

class SceneManager {
  public:
    // STAGE: the stage the scenes run on, handed to each scene it runs (may be null).
    explicit SceneManager(Stage* stage = nullptr) : stage_(stage) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void runFirst(ScenePtr scene);
    void replace(ScenePtr next);

    // The scene that is running (the outgoing one while a fade is on).
    Scene* running() const { return running_.get(); }
    // The scene being faded in, or null.
    Scene* incoming() const { return incoming_.get(); }
    bool fading() const { return incoming_ != nullptr; }
    // 0..1 through the fade; 0 when there is none.
    float fadeProgress() const;
    // Black's opacity over the picture now: up to 1 at the midpoint, back to 0 at the end.
    float fadeBlack() const;
    // Whether the outgoing scene is still stepped (before the fade's midpoint).
    bool outgoingSteps() const;

    // Ends the application with STATUS after the current frame.
    void end(int status = 0);
    std::optional<int> endStatus() const { return endStatus_; }

    // Background and foreground: no frame is stepped while stopped.
    void stopLoop() { looping_ = false; }
    void startLoop() { looping_ = true; }
    bool looping() const { return looping_; }

    // Called by the stage: tick() as a frame begins (the fade's clock moves, except in the
    // frame the fade began in), advance() after the scenes have stepped (the fade may end).
    void tick(long long frame, double dt);
    void advance();
    // Releases every scene without exit call-backs beyond the plain onExit (shutdown).
    void shutdown();

  private:
    void beginFade(ScenePtr next);
    void finishFade();

    Stage* stage_ = nullptr;
    ScenePtr running_;
    ScenePtr incoming_;
    ScenePtr queued_;
    double fadeElapsed_ = 0;
    long long frame_ = 0;
    long long fadeBeganIn_ = -1;  // the fade's time counts from the frame after this one
    std::optional<int> endStatus_;
    bool looping_ = true;
};

}  // namespace loom
