// AudioService's way to the desktop's sound device. It lives apart from audio_service.cpp
// so that the portable service links without SDL where a host brings its own backend.

#include "platform/audio/audio_service.h"
#include "platform/audio/mixer_audio_backend.h"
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

}  // namespace loom
