#pragma once
// The desktop runner: boots an application in a window (mouse = finger, Escape or Backspace =
// back, minimising = background) or headless (fixed 1/30 s steps, no sleeping), replays and
// records scripts, writes the trace, and serves screen captures and `shot`s.
//
// The runner knows nothing of the game: the program's main hands it the game's pieces.

#include <functional>
#include <memory>
#include <string>

#include "platform/app/application.h"
#include "platform/base/draw_list.h"
#include "platform/runner/runner_options.h"
#include "platform/store/setting_keys.h"

namespace loom {

enum class PeerTouch { Down, Move, Up, Cancel };

// Whatever stands beside the game on the desktop (the stand-in for the host's Java side):
// stepped each frame, drawn over the scene, and first to see each touch.
class RunnerPeer {
  public:
    virtual ~RunnerPeer() = default;
    virtual void update(double /*dt*/) {}
    virtual void appendDraw(DrawList& /*out*/) const {}
    // True when the peer took the touch; the game then does not see it.
    virtual bool handleTouch(PeerTouch /*phase*/, Point /*design*/) { return false; }
    // The window's height in pixels (for what the peer reports about itself).
    virtual void setSurfaceHeight(float /*pixels*/) {}
};

struct GameBinding {
    // Makes the one application object, on the run's CONTEXT, for a view of SURFACE pixels.
    std::function<std::unique_ptr<Application>(Context& context, Size surface)> createApplication;
    // Whether NAME is a screen the game can open (for --start, which the game serves itself).
    std::function<bool(const std::string& name)> knowsScreen;
    // An envelope from the host's side (the script's `native JSON`), for the game's bridge.
    std::function<void(const std::string& envelope)> inboundEnvelope;
    // The desktop peer, made once the run's services (CONTEXT) are up; may return null.
    std::function<std::unique_ptr<RunnerPeer>(const RunnerOptions&, Context& context)> createPeer;
    // The keys the game keeps in the settings store (every key when empty).
    SettingKeys settingKeys;
};

// Runs the game to its end. Returns the process exit status: the application's own, 0 at
// the end of a script, 2 for bad options or files, 3 for a script NODE that is not there.
int runGame(const RunnerOptions& options, const GameBinding& game);

// Where the data files are when --assets is not given: $TUFT_ASSETS, else "assets" next to
// the executable, else the installed share folder; on Android "", the files packed into the app.
std::string defaultAssetsFolder();

}  // namespace loom
