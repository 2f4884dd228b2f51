// AudioService's way to the desktop's sound device. It lives apart from audio_service.cpp
// so that the portable service links without SDL where a host brings its own backend.

#include <SDL.h>

#include <functional>
#include <mutex>

#include "platform/audio/audio_service.h"
#include "platform/audio/mixer_audio_backend.h"
#include "platform/base/game_thread_queue.h"
#include "platform/base/log.h"

namespace loom {

bool AudioService::openDevice() {
    if (dynamic_cast<MixerAudioBackend*>(backend_.get())) return true;
    std::string why;
    auto device = MixerAudioBackend::open(why);
    if (!device) {
        if (!saidSilent_) logf("audio: no sound device (%s); sounds are silent", why.c_str());
        saidSilent_ = true;
        return false;
    }
    useBackend(std::move(device));
    return true;
}

// The worker thread opens the device (or fails and undoes what it began) and leaves the
// result here; only the service, on the game thread, takes it and ends the worker.
// The thread is SDL's own: SDL keeps per-thread state (its error text) that it frees only
// when one of its threads ends.
struct AudioService::DeviceOpening {
    std::mutex mutex;
    bool done = false;
    std::unique_ptr<MixerAudioBackend> device;
    std::string why;
    std::function<void()> announce;  // posted to the game thread when the open has ended
    GameThreadQueue* gameThread = nullptr;
    SDL_Thread* worker = nullptr;

    ~DeviceOpening() { join(); }
    void join() {
        if (worker) SDL_WaitThread(worker, nullptr);
        worker = nullptr;
    }
    static int run(void* self) {
        auto* opening = static_cast<DeviceOpening*>(self);
        std::string why;
        auto device = MixerAudioBackend::open(why);
        {
            std::lock_guard lock(opening->mutex);
            opening->device = std::move(device);
            opening->why = std::move(why);
            opening->done = true;
        }
        opening->gameThread->post(opening->announce);
        return 0;
    }
};

void AudioService::openDeviceInBackground() {
    if (opening_ || dynamic_cast<MixerAudioBackend*>(backend_.get())) return;
    opening_ = std::make_shared<DeviceOpening>();
    DeviceOpening* opening = opening_.get();
    // The call-back reaches this service only while the same open is still waited for.
    std::weak_ptr<DeviceOpening> stillWanted = opening_;
    auto announce = [this, stillWanted] {
        if (!stillWanted.expired()) adoptOpenedDevice();
    };
    opening->announce = announce;
    opening->gameThread = &gameThread_;
    opening->worker = SDL_CreateThread(&DeviceOpening::run, "sound device", opening);
    if (!opening->worker) {
        // No thread to be had: open it here, as openDevice() does.
        opening_.reset();
        openDevice();
    }
}

void AudioService::adoptOpenedDevice() {
    takeOpenedDevice(false);
}

void AudioService::waitForDevice() {
    takeOpenedDevice(true);
}

void AudioService::takeOpenedDevice(bool wait) {
    if (!opening_) return;
    if (!wait) {
        std::lock_guard lock(opening_->mutex);
        if (!opening_->done) return;
    }
    std::shared_ptr<DeviceOpening> opening = std::move(opening_);
    opening->join();
    if (!opening->device) {
        if (!saidSilent_)
            logf("audio: no sound device (%s); sounds are silent", opening->why.c_str());
        saidSilent_ = true;
        return;
    }
    const bool musicWasPlaying = backend_->musicPlaying();
    useBackend(std::move(opening->device));
    // The music the game started while the device was opening sounds from now on.
    if (musicWasPlaying && !musicPath_.empty()) {
        backend_->playMusic(musicPath_, musicLoops_);
        backend_->setMusicVolume(musicVolume_);
    }
}

}  // namespace loom
