#include "platform/runner/runner.h"

#include <SDL_hints.h>
#include <SDL_misc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/app/frame_loop.h"
#include "platform/audio/audio_service.h"
#include "platform/base/game_thread_queue.h"
#include "platform/base/log.h"
#include "platform/base/trace.h"
#include "platform/capture/screen_capture.h"
#include "platform/files/file_locator.h"
#include "platform/files/user_folders.h"
#include "platform/net/certificate_folder.h"
#include "platform/net/net_activity.h"
#include "platform/render/software_renderer.h"
#include "platform/render/window.h"
#include "platform/render/window_renderer.h"
#include "platform/runner/frame_writer.h"
#include "platform/runner/input_recorder.h"
#include "platform/runner/script_player.h"
#include "platform/store/settings_store.h"
#include "platform/system/url_opener.h"

namespace loom {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxScriptBytes = 16u * 1024 * 1024;
constexpr const char* kSettingsFile = "settings.db";

std::string executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

bool readScript(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    if (text.size() > kMaxScriptBytes) {
        error = "script " + path + " is larger than 16 MiB";
        return false;
    }
    return true;
}

// Only http, https and store addresses are opened (openUrl checks them and traces them);
// headless runs never start a program.
void useUrlOpener(Context& context, bool launch) {
    if (launch) {
#if defined(__ANDROID__)
        // SDL's activity hands the address to whichever app views it (a viewing intent).
        setUrlLauncher(
            [](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; });
#else
        setUrlLauncher(nullptr);
#endif
    } else {
        setUrlLauncher([](const std::string& address) {
            debugf("headless: would open %s", address.c_str());
            return true;
        });
    }
    context.setUrlOpener([](const std::string& url) { return openUrl(url); });
}

// Sleeps until DEADLINE, or less if every transfer in flight has been answered first.
void waitForAnswersUntil(std::chrono::steady_clock::time_point deadline) {
    constexpr auto kPoll = std::chrono::microseconds(500);
    while (netAnswersWaiting() < netTransfersInFlight()) {
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return;
        std::this_thread::sleep_until(std::min(deadline, now + kPoll));
    }
}

PeerTouch toPeerTouch(WindowEvent::Kind k) {
    switch (k) {
        case WindowEvent::Kind::MouseDown:
            return PeerTouch::Down;
        case WindowEvent::Kind::MouseUp:
            return PeerTouch::Up;
        default:
            return PeerTouch::Move;
    }
}

// Everything one run holds; released in the opposite order to the one it was made in.
class Run {
  public:
    Run(const RunnerOptions& options, const GameBinding& game) : options_(options), game_(game) {}
    // The sound device may still be opening on its thread: SDL must outlive that.
    ~Run() { context_.audio().waitForDevice(); }

    int execute();

  private:
    bool setUpPlatform(std::string& error);
    bool openWindow(const std::function<void()>& openSettings, std::string& error);
    bool boot(std::string& error);
    bool frame();
    void composeFrame(DrawList& out, bool withPeer = true);
    bool writeShot(const std::string& file);
    bool serveCaptures();
    Image currentPixels(bool withPeer);
    void routeTouch(PeerTouch phase, Point view);
    void toBackground();
    void toForeground();
    void handleWindowEvents();
    void frameShown();
    int headlessLoop();
    int windowLoop();
    int finish(int status);

    const RunnerOptions& options_;
    const GameBinding& game_;
    // First, so that it goes last: everything below uses its services.
    Context context_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> windowRenderer_;
    std::unique_ptr<SoftwareRenderer> softwareRenderer_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<FrameLoop> loop_;
    std::unique_ptr<RunnerPeer> peer_;
    std::unique_ptr<ScriptPlayer> script_;
    std::unique_ptr<InputRecorder> recorder_;
    bool quitRequested_ = false;
    bool touchToPeer_ = false;  // the current touch began on the peer, which keeps it
    Point lastTouch_;           // design units, for a touch the system takes
    // Off the screen: no frame is drawn or shown, and the peer's clock (the interstitial's
    // time to close) stands still, as the host's own would while its app is away.
    bool backgrounded_ = false;
    bool firstFrameShown_ = false;
};

bool Run::setUpPlatform(std::string& error) {
    setLogVerbose(options_.verbose);
    if (!options_.trace.empty() && !trace::openFile(options_.trace)) {
        error = "cannot write trace " + options_.trace;
        return false;
    }
    std::string assets = options_.assets.empty() ? defaultAssetsFolder() : options_.assets;
    // An empty folder means the files packed into the app (Android).
    if (!assets.empty() && !fs::is_directory(assets)) {
        error = "no data files in " + assets + " (build them, or pass --assets DIR)";
        return false;
    }
    context_.files().setAssetsRoot(assets);
#if defined(__ANDROID__)
    // curl's TLS library knows no trusted authorities of its own on a phone: these are the
    // system's, one PEM file per authority under its hashed name.
    setCertificateFolder("/system/etc/security/cacerts");
#endif
    context_.folders().setWritable(options_.dataDir);
    context_.folders().setGallery(options_.galleryDir);
    SettingsStoreOptions settings;
    settings.keys = game_.settingKeys;
    const std::string settingsFile = context_.folders().writable() + kSettingsFile;
    auto openSettings = [this, settingsFile, settings] {
        context_.settings().open(settingsFile, settings);
    };
    if (options_.headless) openSettings();

    auto& audio = context_.audio();
    FileLocator& files = context_.files();
    audio.setResolver([&files](std::string_view name) { return files.fullPath(name); });
    if (options_.headless) {
        audio.useSilent();
        useUrlOpener(context_, false);
    } else {
#if defined(__ANDROID__)
        // The game's exit dialog decides what the back button does (SDL would otherwise
        // let Android close the app), and the game is drawn in landscape only.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#endif
        if (!openWindow(openSettings, error)) return false;
        audio.openDeviceInBackground();
        useUrlOpener(context_, true);
    }
    return true;
}

// The window and its renderer, while the settings file (SQLite, its journal, a trial write:
// about 10 ms) opens on a thread of its own; nothing reads it before both are there. The
// quiet video start's environment holds still while that thread lives.
bool Run::openWindow(const std::function<void()>& openSettings, std::string& error) {
    QuietVideoStart quiet;
    std::thread settingsOpening(openSettings);
    window_ = Window::open();
    WindowRendererOptions drawing;
    drawing.frames = options_.draw == "sdl"        ? FramePath::Renderer
                     : options_.draw == "software" ? FramePath::Software
                                                   : FramePath::Automatic;
    if (window_) windowRenderer_ = WindowRenderer::create(*window_, drawing);
    settingsOpening.join();
    if (!window_) {
        error = "cannot open a window (is there a display? --headless runs without one)";
        return false;
    }
    if (!windowRenderer_) {
        error = "cannot draw into the window";
        return false;
    }
    return true;
}

bool Run::boot(std::string& error) {
    if (!options_.start.empty() && game_.knowsScreen && !game_.knowsScreen(options_.start)) {
        error = "no screen called " + options_.start;
        return false;
    }
    Size surface = window_ ? Size(float(window_->width()), float(window_->height())) : kDesignSize;
    app_ = game_.createApplication(context_, surface);
    if (!app_) {
        error = "the game made no application";
        return false;
    }
    Stage& stage = app_->stage();
    // The trace is stamped with this game's time.
    trace::setClock(stage.clock());
    if (game_.createPeer) peer_ = game_.createPeer(options_, context_);
    if (peer_) peer_->setSurfaceHeight(stage.surfaceSize().height);

    app_->surfaceAttributes();
    app_->launchFinished();
    stage.setShowStats(stage.showsStats() || options_.showStats);
    loop_ = std::make_unique<FrameLoop>(stage);
    if (peer_)
        loop_->addAfterFrame([this] {
            if (!backgrounded_) peer_->update(kFrameSeconds);
        });
    return true;
}

void Run::composeFrame(DrawList& out, bool withPeer) {
    out.clear();
    app_->stage().draw(out);
    if (peer_ && withPeer) peer_->appendDraw(out);
}

// A `shot` is what the window shows, the host's placeholders included; a capture is what the
// game draws, as a device's capture reads only the game's surface and never the ad views
// laid over it.
Image Run::currentPixels(bool withPeer) {
    DrawList list;
    composeFrame(list, withPeer);
    if (windowRenderer_) {
        windowRenderer_->draw(list);
        return windowRenderer_->readFrame();
    }
    if (!softwareRenderer_) softwareRenderer_ = std::make_unique<SoftwareRenderer>();
    softwareRenderer_->draw(list);
    return softwareRenderer_->readFrame();
}

bool Run::writeShot(const std::string& file) {
    Image pixels = currentPixels(true);
    return writeFrameNow(pixels, file);
}

// True when captures were handed to the background writer.
bool Run::serveCaptures() {
    auto requests = context_.capture().takeRequests();
    if (requests.empty()) return false;
    auto pixels = std::make_shared<Image>(currentPixels(false));
    GameThreadQueue& gameThread = context_.gameThread();
    for (auto& request : requests) {
        writeFrameInBackground(
            pixels, request.path,
            [request, &gameThread](bool ok) {
                gameThread.post([request, ok] { ScreenCapture::finish(request, ok); });
            },
            context_.workers(), gameThread);
    }
    return true;
}

bool Run::frame() {
    loop_->step();
    return serveCaptures();
}

int Run::headlessLoop() {
    using Clock = std::chrono::steady_clock;
    const auto frameTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    auto next = Clock::now();
    while (!loop_->finished() && !quitRequested_) {
        // Game time runs flat out, except while the network works: then it keeps to real
        // time, so feed answers and pictures arrive at the moment they would in a window.
        // A frame for which every answer is already in has nothing to wait for: what it
        // delivers cannot change by waiting (the launch's feeds to a closed port are answered
        // within a millisecond, and the first frame need not wait 33 ms for them).
        if (netTransfersInFlight() > 0) {
            next += frameTime;
            waitForAnswersUntil(next);
        } else {
            next = Clock::now();
        }
        if (script_) {
            bool more = script_->beforeFrame(app_->stage());
            if (script_->failureStatus()) return *script_->failureStatus();
            if (!more) break;
        }
        // A capture takes no game time headless: its file is written before the next frame,
        // which hands the game its call-back. Flat-out game time would otherwise run on for
        // however many seconds the encoding takes in real time, and a script could end first.
        if (frame()) waitForFrameWriters(context_.workers());
        frameShown();
    }
    return 0;
}

void Run::frameShown() {
    if (firstFrameShown_) return;
    firstFrameShown_ = true;
    if (options_.reportFirstFrame) {
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(stderr, "first frame: %lld ns\n",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    }
}

// One path for every touch, the mouse's and a script's: the peer (the host's placeholders
// drawn over the game) sees it first, and a touch it took stays with it to the end.
void Run::routeTouch(PeerTouch phase, Point view) {
    Stage& stage = app_->stage();
    Point design = stage.view() ? stage.view()->toDesign(view) : view;
    lastTouch_ = design;
    if (phase == PeerTouch::Down)
        touchToPeer_ = peer_ && peer_->handleTouch(PeerTouch::Down, design);
    else if (touchToPeer_)
        peer_->handleTouch(phase, design);
    if (touchToPeer_) {
        if (phase == PeerTouch::Up) touchToPeer_ = false;
        return;
    }
    if (phase == PeerTouch::Down) stage.input().touchDown(view);
    if (phase == PeerTouch::Move) stage.input().touchMove(view);
    if (phase == PeerTouch::Up) stage.input().touchUp(view);
}

// Going to the background, the system takes the finger first: whoever held the touch (the
// peer or the game) gets its cancel, since the finger's "up" will not come to this app.
void Run::toBackground() {
    if (backgrounded_) return;
    backgrounded_ = true;
    if (touchToPeer_ && peer_) peer_->handleTouch(PeerTouch::Cancel, lastTouch_);
    touchToPeer_ = false;
    app_->stage().cancelTouch();
    app_->enteredBackground();
}

void Run::toForeground() {
    if (!backgrounded_) return;
    backgrounded_ = false;
    app_->willEnterForeground();
}

void Run::handleWindowEvents() {
    Stage& stage = app_->stage();
    for (const auto& e : window_->pollEvents()) {
        using K = WindowEvent::Kind;
        if (recorder_) recorder_->note(e, stage);
        switch (e.kind) {
            case K::MouseDown:
            case K::MouseMove:
            case K::MouseUp:
                if (e.kind == K::MouseMove && !e.pressed) break;
                routeTouch(toPeerTouch(e.kind), {float(e.x), float(e.y)});
                break;
            case K::KeyUp:
                stage.input().keyRelease(Key::Back);
                break;
            case K::Minimized:
                toBackground();
                break;
            case K::Restored:
                toForeground();
                break;
            case K::RenderReset:
                // The drawing device came back new (a phone's app returning without its
                // OpenGL context): what was uploaded to the old one is gone.
                debugLine("render: the drawing device was reset; pictures are uploaded again");
                windowRenderer_->renderReset();
                break;
            case K::Resized:
                stage.setSurfaceSize(Size(float(e.width), float(e.height)));
                if (peer_) peer_->setSurfaceHeight(float(e.height));
                break;
            case K::Quit:
                quitRequested_ = true;
                break;
        }
    }
}

int Run::windowLoop() {
    using Clock = std::chrono::steady_clock;
    const auto frameTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    auto next = Clock::now();
    DrawList list;
    while (!loop_->finished() && !quitRequested_) {
        handleWindowEvents();
        if (script_) {
            bool more = script_->beforeFrame(app_->stage());
            if (script_->failureStatus()) return *script_->failureStatus();
            if (!more) break;
        }
        if (recorder_) recorder_->frameDone();
        frame();
        // Nobody sees the window in the background, and a phone may have taken its drawing
        // surface away: no frame is drawn into it until the app is back.
        if (!backgrounded_) {
            composeFrame(list);
            windowRenderer_->draw(list);
            windowRenderer_->present();
            frameShown();
        }
        next += frameTime;
        auto now = Clock::now();
        // A long stall (a debugger, a slow disk) is not made up for with a burst of frames.
        if (now > next + 5 * frameTime) next = now;
        std::this_thread::sleep_until(next);
    }
    return 0;
}

int Run::finish(int status) {
    Stage* stage = app_ ? &app_->stage() : nullptr;
    if (stage && !stage->finished()) {
        stage->scenes().end(status);
        loop_->step();
    }
    if (stage && stage->exitStatus()) status = *stage->exitStatus();
    if (recorder_) recorder_->close();
    waitForFrameWriters(context_.workers());
    // A capture's completion reaches the game thread in two hops (the writer's, then the
    // capture's own), so a capture finished in the last frame still reports in the trace.
    GameThreadQueue& gameThread = context_.gameThread();
    for (int hop = 0; hop < 4 && !gameThread.empty(); ++hop) gameThread.runPending();
    return status;
}

int Run::execute() {
    std::string error;
    if (!setUpPlatform(error) || !boot(error)) {
        std::fprintf(stderr, "tuftalon: %s\n", error.c_str());
        return 2;
    }
    if (!options_.script.empty()) {
        std::string text;
        if (!readScript(options_.script, text, error)) {
            std::fprintf(stderr, "tuftalon: %s\n", error.c_str());
            return 2;
        }
        ParsedScript parsed = parseScript(text);
        if (!parsed.ok) {
            std::fprintf(stderr, "tuftalon: %s: %s\n", options_.script.c_str(),
                         parsed.error.c_str());
            return 2;
        }
        ScriptPlayer::Hooks hooks;
        hooks.touch = [this](ScriptPlayer::Phase phase, Point view) {
            using P = ScriptPlayer::Phase;
            routeTouch(phase == P::Down   ? PeerTouch::Down
                       : phase == P::Move ? PeerTouch::Move
                                          : PeerTouch::Up,
                       view);
        };
        hooks.native = game_.inboundEnvelope;
        hooks.shot = [this](const std::string& file) { return writeShot(file); };
        hooks.background = [this] { toBackground(); };
        hooks.foreground = [this] { toForeground(); };
        script_ = std::make_unique<ScriptPlayer>(std::move(parsed.commands), std::move(hooks));
    }
    if (!options_.record.empty()) {
        recorder_ = std::make_unique<InputRecorder>(options_.record);
        if (!recorder_->ok()) {
            std::fprintf(stderr, "tuftalon: cannot write %s\n", options_.record.c_str());
            return 2;
        }
    }
    int status = options_.headless ? headlessLoop() : windowLoop();
    if (script_ && script_->failureStatus()) {
        std::fprintf(stderr, "tuftalon: %s\n", script_->failureMessage().c_str());
        finish(status);
        return status;
    }
    return finish(status);
}

}  // namespace

std::string defaultAssetsFolder() {
#if defined(__ANDROID__)
    return "";  // packed into the app, read through SDL's file streams (file_locator.h)
#endif
    if (const char* env = std::getenv("TUFT_ASSETS"); env && *env) return env;
    std::string exe = executableFolder();
    for (const std::string& candidate : {exe + "/assets", exe + "/../share/tuftalon/assets"}) {
        if (fs::is_directory(candidate)) return candidate;
    }
    return exe + "/assets";
}

int runGame(const RunnerOptions& options, const GameBinding& game) {
    int status;
    {
        Run run(options, game);
        status = run.execute();
    }
    trace::close();
    trace::setClock(nullptr);
    return status;
}

}  // namespace loom
