#pragma once
// One game's context: what every screen is handed when it is built. It reaches the
// platform's services and the stage the scenes run on, and owns what belongs to the game
// itself and outlives its scenes: the bridge's registry of call-backs, the promotion feed
// client, the game's random numbers, its fixed addresses and its screens by class name.
//
// The application object makes one and hands it down to the first scene; each screen hands
// it on to the screens and overlays it builds. A test that builds a fresh game builds a fresh
// context, so nothing one game leaves behind (a registered call-back, a parsed feed, a place
// in the random numbers) reaches the next. Game thread only.

#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "platform/assets/data_sources.h"
#include "platform/core/scene.h"

namespace loom {
class AudioService;
class Context;
class FileLocator;
class HttpClient;
class ScreenCapture;
class SettingsStore;
class Stage;
class TextureCache;
}  // namespace loom

class GameContext;
class NDKHelper;
class Promotion;

using SceneFactory = loom::ScenePtr (*)(GameContext& game);

// A screen by the class name its scene carries (what --start CLASS and the trace name).
struct SceneMapEntry {
    const char* className;
    SceneFactory createScene;
    // The salon scene number (1 tiger, 2 cat, 3 lion, 4 giraffe) the reward popup's replay
    // knows a salon by; 0 for every other screen.
    int salonNumber = 0;
};

struct GameOptions {
    // Scheme and host of the promotion feed server (the runner's --feed-url). The default,
    // port 9 (discard), is closed on any ordinary machine: a run without a feed server gets a
    // refused connection at once instead of waiting on the network.
    std::string feedServer = "http://127.0.0.1:9";
    // Scheme and host of the maker's web site, whose "/privacy-policy.html" the privacy
    // overlay shows (the runner's --privacy-url).
    std::string privacyServer = "https://www.zumelo.com";
    // Every screen the game can change to by name; the shell's table (shell/scene_map.h).
    std::span<const SceneMapEntry> screens;
};

class GameContext {
  public:
    // PLATFORM: the platform's services; STAGE: the stage this game's scenes run on. Both
    // outlive the context.
    GameContext(loom::Context& platform, loom::Stage& stage, GameOptions options);
    // The bridge stops reading the Java side's messages; the feed client ends its downloads.
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // --- the platform's ---
    loom::Context& platform() const { return platform_; }
    loom::Stage& stage() const { return stage_; }
    loom::SettingsStore& settings() const;
    loom::AudioService& audio() const;
    loom::TextureCache& textures() const;
    loom::FileLocator& files() const;
    loom::HttpClient& http() const;
    loom::ScreenCapture& capture() const;
    // Where scene and particle files find their files and pictures.
    const loom::DataSources& dataSources() const;
    // The per-user writable folder, ending in '/'.
    std::string writableFolder() const;
    // Has the system open URL (checked and traced by the platform's opener).
    bool openUrl(const std::string& url) const;

    // --- the game's own ---
    NDKHelper& bridge() { return *bridge_; }
    // Made on first use, as the launch's feed requests first need it.
    Promotion& promotion();
    // One sequence of random numbers for the whole game, always started alike, so that a
    // replayed script meets the same choices in the same order.
    std::minstd_rand& random() { return random_; }
    const GameOptions& options() const { return options_; }

    // A new scene of the screen CLASS_NAME, or null (logged) when there is none of that name.
    loom::ScenePtr createSceneByName(std::string_view className);
    // A new scene of the salon with scene number N, or null when there is none.
    loom::ScenePtr createSalonScene(int salonNumber);
    bool isKnownScreen(std::string_view className) const;

  private:
    loom::Context& platform_;
    loom::Stage& stage_;
    GameOptions options_;
    std::unique_ptr<NDKHelper> bridge_;
    std::unique_ptr<Promotion> promotion_;
    std::minstd_rand random_{1};
};
