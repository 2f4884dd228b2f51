/*
 * Turns float samples into a complete mono MP3 held in memory: set LAME up, convert to 16-bit,
 * encode, flush, then write the info frame over the start. The order matters, as the totals for
 * that frame are known only after the flush. The encoder handle is closed on every way out,
 * including the throws.
 */
#include "sound/mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace assetgen {

std::vector<uint8_t> encodeMp3(const synth::Buffer& samples, Mp3Options options) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> gf(lame_init(), lame_close);
    if (!gf) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(gf.get(), synth::kRate);
    lame_set_out_samplerate(gf.get(), synth::kRate);
    lame_set_num_channels(gf.get(), 1);
    lame_set_mode(gf.get(), MONO);
    lame_set_brate(gf.get(), options.kbps);
    lame_set_quality(gf.get(), options.quality);
    lame_set_bWriteVbrTag(gf.get(), 1);  // the info frame with delay and padding
    lame_set_write_id3tag_automatic(gf.get(), 0);
    if (lame_init_params(gf.get()) < 0) throw std::runtime_error("lame_init_params failed");

    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) {
        // Clamping first keeps the scaled value inside a short: 1.5 becomes 32767 and -1 becomes
        // -32767. The cast drops the fraction, so 0.5 gives 16383.
        return static_cast<short>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    });

    // Room for LAME's worst case of 1.25 bytes a sample plus 7200, with 16384 more for the flush,
    // which writes after the encoded bytes.
    std::vector<uint8_t> out(pcm.size() * 5 / 4 + 7200 + 16384);
    int n = lame_encode_buffer(gf.get(), pcm.data(), nullptr, static_cast<int>(pcm.size()),
                               out.data(), static_cast<int>(out.size()));
    if (n < 0) throw std::runtime_error("lame_encode_buffer failed");
    int m = lame_encode_flush(gf.get(), out.data() + n, static_cast<int>(out.size()) - n);
    if (m < 0) throw std::runtime_error("lame_encode_flush failed");
    out.resize(static_cast<size_t>(n + m));

    // LAME reserved the first frame for the info tag; fill it in now that the totals are known.
    unsigned char tag[4096];
    const size_t tagSize = lame_get_lametag_frame(gf.get(), tag, sizeof tag);
    if (tagSize == 0 || tagSize > out.size()) throw std::runtime_error("no LAME info frame");
    std::memcpy(out.data(), tag, tagSize);
    return out;
}

}  // namespace assetgen
