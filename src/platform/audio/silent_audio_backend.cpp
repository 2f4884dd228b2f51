/*
 * Stands in for a device by checking files and keeping just enough state to say whether music
 * plays and how many looping effects run.
 */
#include "platform/audio/silent_audio_backend.h"

#include "platform/audio/mp3_probe.h"
#include "platform/base/log.h"

namespace loom {
bool SilentAudioBackend::checkFile(const std::string& path) {
    // The entry starts as false, so the failing cases below only log, and later calls return the
    // stored refusal without logging again.
    auto [it, fresh] = checked_.try_emplace(path, false);
    if (!fresh) return it->second;
    switch (probeMp3(path)) {
        case Mp3Probe::LooksLikeMp3:
            it->second = true;
            break;
        case Mp3Probe::Unreadable:
            logf("audio: cannot read %s, skipped", path.c_str());
            break;
        case Mp3Probe::NotMp3:
            logf("audio: %s is not an MP3 file, skipped", path.c_str());
            break;
    }
    return it->second;
}

bool SilentAudioBackend::playMusic(const std::string& path, bool) {
    if (!checkFile(path)) return false;
    musicPlaying_ = true;
    return true;
}

bool SilentAudioBackend::playEffect(const std::string& path, const EffectOptions& options) {
    if (!checkFile(path)) return false;
    if (options.loop) ++loopingEffects_;
    return true;
}

}  // namespace loom
