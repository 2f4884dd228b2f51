#pragma once
// Everything one game has of the platform besides its stage: the services, made here in the
// order they depend on each other and released in the opposite order. The host (the runner,
// the Android entry or a test) makes one, sets it up (the folders, the settings file, the
// sound device, the data files' root, how addresses are opened) and hands it to the
// application, whose stage and game reach every service through it. Nothing in the platform
// keeps a service of its own for the process, so a test that makes a fresh context starts
// from nothing another test left behind.
//
// Two things stay with the process because there is one of each: the trace and log output
// (whoever owns the output also says which stage's clock stamps it) and the channel to the
// host's Java side (see native_channel.h).

#include <functional>
#include <string>

#include "platform/assets/data_sources.h"
#include "platform/audio/audio_service.h"
#include "platform/base/game_thread_queue.h"
#include "platform/capture/screen_capture.h"
#include "platform/files/file_locator.h"
#include "platform/files/user_folders.h"
#include "platform/image/texture_cache.h"
#include "platform/image/worker_pool.h"
#include "platform/net/http_client.h"
#include "platform/store/settings_store.h"

namespace loom {

class Context {
  public:
    // URL -> whether the system was asked to open it.
    using UrlOpener = std::function<bool(const std::string& url)>;

    Context();
    // Services go in the opposite order to the one they were made in: the store and the
    // network first, the worker threads after them, the game thread's queue last (workers
    // post to it until they stop).
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Where worker threads hand results to the game thread; the stage runs it every frame.
    GameThreadQueue& gameThread() { return gameThread_; }
    // Two threads: a capture and a picture decode can run side by side.
    WorkerPool& workers() { return workers_; }
    // The data files; the root starts as $TUFT_ASSETS, else "assets".
    FileLocator& files() { return files_; }
    TextureCache& textures() { return textures_; }
    // Names through files(), pictures through textures(), for scene and particle files.
    const DataSources& dataSources() const { return dataSources_; }
    UserFolders& folders() { return folders_; }
    // Values in memory only until the host opens a file or a backend.
    SettingsStore& settings() { return settings_; }
    // Silent until the host opens a device or plugs a backend in.
    AudioService& audio() { return audio_; }
    HttpClient& http() { return http_; }
    ScreenCapture& capture() { return capture_; }

    // Hands URL to the opener, which checks it, asks the system and traces "open-url".
    // Without an opener a log line says what would have been opened, and the result is
    // false.
    bool openUrl(const std::string& url);
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

  private:
    GameThreadQueue gameThread_;
    WorkerPool workers_;
    FileLocator files_;
    TextureCache textures_;
    DataSources dataSources_;
    UserFolders folders_;
    SettingsStore settings_;
    AudioService audio_;
    HttpClient http_;
    ScreenCapture capture_;
    UrlOpener opener_;
};

}  // namespace loom
