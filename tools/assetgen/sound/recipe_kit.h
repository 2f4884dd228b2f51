#pragma once
// Pieces the sound recipes share: little musical gestures, soft band-limited noise, loops
// built round their seam, and the levels of the mix.

#include <cstdint>
#include <initializer_list>

#include "sound/synth.h"

namespace assetgen::recipe {

using synth::Buffer;

// The mix, in LUFS (EBU R128 integrated loudness). The working loops share one level, so
// that no tool is lost under another; cheers stand a little over them, clicks and the
// try-again a little under; the music lies under everything.
namespace mix {
inline constexpr double kLoop = -19.0;
inline constexpr double kCheer = -16.5;
inline constexpr double kEffect = -18.0;
inline constexpr double kClick = -19.0;
inline constexpr double kGentle = -22.0;
inline constexpr double kMusic = -23.0;
}  // namespace mix

// Scales B to the loudness LUFS (metered round the seam when LOOPING). Peaks above -0.6 dBFS
// are rounded off by a soft knee, which only touches the sharpest transients. The gain is
// taken in steps of 0.01 dB, so the same recipe gives the same bytes on every machine.
void levelTo(Buffer& b, double lufs, bool looping);

// Notes by midi number; C5 = 72.
void arpeggio(Buffer& b, double at, std::initializer_list<int> notes, double step, synth::Wave w,
              double gain, double len = 0.25, bool wrap = false);
// Glockenspiel notes climbing from BASENOTE.
void sparkle(Buffer& b, double at, int count, double spacing, double gain, int baseNote = 84);
// A drop landing: a quick upward sine sweep.
void plip(Buffer& b, double at, double fromHz, double toHz, double gain, bool wrap = false);
// A soft mallet note (a sine with a faint octave, decaying), for gentle tunes.
void mallet(Buffer& b, double at, int note, double seconds, double gain);

// Noise band-limited between LOWHZ and HIGHHZ with two filter stages on each side (24 dB an
// octave), so it sounds like water or air and never hisses across the whole band.
Buffer softNoise(double seconds, double lowHz, double highHz, double gain, uint32_t seed);

// Adds a steady sine of about HZ that repeats exactly over the buffer (a whole number of
// cycles), for hums under a loop.
void addHum(Buffer& b, double hz, double gain);

// Multiplies a loop by a swell that is at FLOOR at the seam and rises to full over RISE
// seconds (and falls back over the last RISE seconds). The salon starts a working loop
// afresh each time the finger comes back over the head: with the swell it fades in rather
// than cuts in, and while it plays on, the swell reads as water or air coming in waves.
void swell(Buffer& b, double floor, double rise);

// A loop of SECONDS from a render that ran FOLD seconds longer: the extra tail is folded
// onto the start (synth::foldLoop).
void closeLoop(Buffer& b, double seconds, double fold);

}  // namespace assetgen::recipe
