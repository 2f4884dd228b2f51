/*
 * Turns the game's sound requests into calls on one replaceable backend: a name is traced as
 * given, resolved to a path, and only then passed on. A silent backend stands in from construction
 * on, so backend_ is never null and no method checks it. Music path, loop flag and volume are kept
 * here as well, so they outlive a backend and can be applied to the next.
 */
#include "platform/audio/audio_service.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/silent_audio_backend.h"
#include "platform/base/log.h"
#include "platform/base/trace.h"

namespace loom {

AudioService::AudioService(GameThreadQueue& gameThread)
    : gameThread_(gameThread),
      resolver_([](std::string_view name) { return std::string(name); }),
      backend_(std::make_unique<SilentAudioBackend>()) {}

AudioService::~AudioService() {
    forgetOpening();
}

void AudioService::setResolver(SoundResolver resolver) {
    if (resolver) resolver_ = std::move(resolver);
}

void AudioService::useBackend(std::unique_ptr<AudioBackend> backend) {
    // A pending background open is dropped first, or its device would later replace the backend
    // set here.
    forgetOpening();
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    backend_ = std::move(backend);
    backend_->setMusicVolume(musicVolume_);
}

void AudioService::useSilent() {
    forgetOpening();
    // Keeping a silent backend that is already in use keeps its record of checked files, so their
    // failures are not logged again.
    if (dynamic_cast<SilentAudioBackend*>(backend_.get())) return;
    backend_ = std::make_unique<SilentAudioBackend>();
}

void AudioService::forgetOpening() {
    // A call-back already posted finds its weak pointer expired after this and does not touch the
    // service.
    opening_.reset();  // waits for a background open; a device it made is closed
}

std::string AudioService::backendName() const {
    return backend_->name();
}

std::string AudioService::resolve(std::string_view file) {
    // An empty name never reaches the resolver, yet is reported as missing like any other.
    std::string path = file.empty() ? std::string() : resolver_(file);
    if (path.empty() && !reported_.count(file)) {
        reported_.emplace(file);
        logf("audio: sound file not found: \"%.*s\", skipped", static_cast<int>(file.size()),
             file.data());
    }
    return path;
}

void AudioService::playMusic(std::string_view file, bool loop) {
    trace::emit("music", {{"file", file}, {"loop", loop}});
    std::string path = resolve(file);
    // An unresolved name leaves the current music and its remembered path as they were.
    if (path.empty()) return;
    musicPath_ = path;
    musicLoops_ = loop;
    if (!backend_->playMusic(path, loop)) return;  // the backend has said why
    backend_->setMusicVolume(musicVolume_);
}

void AudioService::stopMusic() {
    musicPath_.clear();
    backend_->stopMusic();
}

bool AudioService::musicPlaying() const {
    return backend_->musicPlaying();
}

void AudioService::setMusicVolume(float volume) {
    // std::clamp would let NaN through, since its comparisons with NaN are false.
    if (std::isnan(volume)) {
        logLine("audio: music volume NaN ignored");
        return;
    }
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    trace::emit("music-volume", {{"value", static_cast<double>(musicVolume_)}});
    backend_->setMusicVolume(musicVolume_);
}

int AudioService::playEffect(std::string_view file, const EffectOptions& options) {
    trace::emit("effect", {{"file", file}, {"loop", options.loop}});
    EffectOptions o = options;
    // Infinities are replaced before the clamp: a pan of minus infinity becomes 0, not -1.
    if (!std::isfinite(o.gain)) o.gain = 1;
    if (!std::isfinite(o.pan)) o.pan = 0;
    if (o.pitch != 1.0f && !saidPitch_) {
        debugf("audio: pitch %g asked for %.*s; effects play at their recorded pitch",
               static_cast<double>(o.pitch), static_cast<int>(file.size()), file.data());
        saidPitch_ = true;
    }
    o.gain = std::clamp(o.gain, 0.0f, 1.0f);
    o.pan = std::clamp(o.pan, -1.0f, 1.0f);
    std::string path = resolve(file);
    if (path.empty()) return 0;
    if (!backend_->playEffect(path, o)) return 0;  // the backend has said why
    // Only effects that started use up a number, and the backend never sees it.
    return nextEffectId_++;
}

void AudioService::stopAllEffects() {
    trace::emit("stop-effects");
    backend_->stopAllEffects();
}

int AudioService::playingEffects() const {
    return backend_->playingEffects();
}

}  // namespace loom
