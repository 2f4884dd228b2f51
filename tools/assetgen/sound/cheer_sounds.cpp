// The camera, the results, the menus' jingles and the colour bottle's cheers.
//
// Cheers stand a little over the working loops (recipe::mix::kCheer); the rest sit with
// them. The try-again is a kind little tune, quieter than everything the child has just
// been doing: not getting the look yet is no punishment.

#include <cstdint>
#include <initializer_list>

#include "sound/recipe_kit.h"
#include "sound/recipes.h"

namespace assetgen::recipe {
using namespace synth;
namespace {

// The last step of each sound here. The fade comes before the levelling, so the loudness is set on
// the shape that is kept; anything mixed in afterwards would miss both.
Buffer finished(Buffer b, double lufs) {
    fadeEnds(b);
    levelTo(b, lufs, false);
    return b;
}
// This and the two helpers below differ only in the target level they pass to finished.
Buffer cheer(Buffer b) {
    return finished(std::move(b), mix::kCheer);
}
Buffer effect(Buffer b) {
    return finished(std::move(b), mix::kEffect);
}
Buffer click(Buffer b) {
    return finished(std::move(b), mix::kClick);
}

// Plays the notes one per step, each a little shorter than the step, then starts a sparkle on the
// beat after the last one: 7 notes at 0.12 put it at 0.84 seconds. The tail lengthens the buffer
// past that. The result isn't levelled yet, so callers can add to it before they pass it to
// effect.
Buffer jingle(std::initializer_list<int> notes, double step, Wave w, double tail) {
    Buffer b;
    arpeggio(b, 0, notes, step, w, 0.3, step * 0.9);
    sparkle(b, step * static_cast<double>(notes.size()), 3, 0.06, 0.15);
    b.resize(b.size() + samples(tail));
    return b;
}

}  // namespace

// Two short noise clicks 0.09 seconds apart, the second in a lower band, then a quiet tone that
// rises from 700 to 1100 Hz like a winding motor.
Buffer camera() {
    Buffer b;
    addNoise(b, 0,
             {.seconds = 0.008,
              .gain = 0.8,
              .attack = 0.0005,
              .decay = 0.008,
              .sustain = 0.3,
              .release = 0.02,
              .bandHz = 2500,
              .bandQ = 2,
              .seed = 111});
    addNoise(b, 0.09,
             {.seconds = 0.012,
              .gain = 0.7,
              .attack = 0.0005,
              .decay = 0.01,
              .sustain = 0.3,
              .release = 0.03,
              .bandHz = 1800,
              .bandQ = 2,
              .seed = 113});
    addTone(b, 0.13,
            {.wave = Wave::Saw,
             .freq = 700,
             .freqEnd = 1100,
             .seconds = 0.18,
             .gain = 0.12,
             .release = 0.05});
    return effect(b);
}

Buffer completion() {
    Buffer b;
    sparkle(b, 0, 8, 0.05, 0.3, 84);
    return cheer(b);
}

// The roll hits every 0.035 seconds and grows from a gain of 0.3 to 0.63. Its last hit starts at
// 0.385, just ahead of the crash and chord at 0.45; a longer roll would run into them.
Buffer completionSound1() {
    Buffer b;
    for (int i = 0; i < 12; ++i)  // a short drum roll
        addNoise(b, i * 0.035,
                 {.seconds = 0.01,
                  .gain = 0.3 + i * 0.03,
                  .attack = 0.001,
                  .decay = 0.02,
                  .sustain = 0.2,
                  .release = 0.03,
                  .bandHz = 1800,
                  .bandQ = 1,
                  .seed = 120u + static_cast<uint32_t>(i)});
    addNoise(b, 0.45,
             {.seconds = 0.05,
              .gain = 0.5,
              .attack = 0.001,
              .decay = 0.2,
              .sustain = 0.3,
              .release = 0.6,
              .lowHz = 5000,
              .highHz = 14000,
              .seed = 140});
    // A step of 0 sounds the three notes together, as a chord on the crash.
    arpeggio(b, 0.45, {72, 76, 79}, 0.0, Wave::Triangle, 0.3, 0.4);
    return cheer(b);
}

// The first three notes fall at 0, 0.13 and 0.26, so the held chord at 0.39 lands on the next
// beat. Each clap is moved by 0 to 16 ms (0, 8, 16, 4, 12, then again) and its band wanders
// between 1500 and 2999 Hz, which keeps the applause from sounding like a steady rattle. The claps
// fade from a gain of 0.2 to about 0.03.
Buffer congratulation() {
    Buffer b;
    arpeggio(b, 0, {72, 76, 79}, 0.13, Wave::Square, 0.25, 0.12);
    arpeggio(b, 0.39, {84}, 0, Wave::Square, 0.3, 0.6);
    arpeggio(b, 0.39, {76, 79}, 0, Wave::Triangle, 0.25, 0.6);
    // Applause: many tiny claps.
    for (int i = 0; i < 60; ++i)
        addNoise(b, 0.4 + i * 0.025 + (i * 7 % 5) * 0.004,
                 {.seconds = 0.004,
                  .gain = 0.2 * (1 - i / 70.0),
                  .attack = 0.0005,
                  .decay = 0.01,
                  .sustain = 0.2,
                  .release = 0.02,
                  .bandHz = 1500.0 + (i * 311) % 1500,
                  .bandQ = 1.5,
                  .seed = 200u + static_cast<uint32_t>(i)});
    sparkle(b, 0.5, 8, 0.08, 0.15, 88);
    return cheer(b);
}

// Ten bells step down two octaves, from 100 to 76, one every 0.06 seconds. The loop's count must
// match the length of the list.
Buffer sparklesDrop() {
    Buffer b;
    static const int notes[] = {100, 96, 93, 91, 88, 86, 84, 81, 79, 76};
    for (int i = 0; i < 10; ++i) addBell(b, i * 0.06, noteHz(notes[i]), 0.6, 0.25);
    return effect(b);
}

// Two bells, the second a fourth higher (79 to 84).
Buffer save() {
    Buffer b;
    addBell(b, 0, noteHz(79), 0.7, 0.5);
    addBell(b, 0.16, noteHz(84), 0.9, 0.5);
    return effect(b);
}

// A quick tone falling from 950 to 520 Hz, with 3 ms of noise on its start to give the tap an
// edge. It is the one sound here levelled as a click.
Buffer selection() {
    Buffer b;
    addTone(b, 0,
            {.wave = Wave::Sine,
             .freq = 950,
             .freqEnd = 520,
             .seconds = 0.05,
             .gain = 0.6,
             .attack = 0.001,
             .decay = 0.03,
             .sustain = 0.5,
             .release = 0.05});
    addNoise(b, 0,
             {.seconds = 0.003,
              .gain = 0.3,
              .attack = 0.0005,
              .decay = 0.003,
              .sustain = 0.1,
              .release = 0.005,
              .bandHz = 3000,
              .bandQ = 2,
              .seed = 5});
    return click(b);
}

Buffer colourDone() {
    Buffer b;
    plip(b, 0, 300, 900, 0.6);
    plip(b, 0.08, 450, 1200, 0.5);
    sparkle(b, 0.15, 5, 0.05, 0.22, 86);
    return effect(b);
}

// The noise takes 0.15 seconds to swell, so it peaks just as the sparkle begins.
Buffer selectHairDesign() {
    Buffer b;
    addNoise(b, 0,
             {.seconds = 0.25,
              .gain = 0.3,
              .attack = 0.15,
              .decay = 0.05,
              .sustain = 0.8,
              .release = 0.2,
              .bandHz = 2500,
              .bandQ = 1,
              .seed = 7});
    sparkle(b, 0.15, 6, 0.045, 0.25, 86);
    return effect(b);
}

Buffer welcome() {
    return effect(jingle({72, 76, 79, 84, 79, 84, 88}, 0.12, Wave::Square, 0.2));
}

// Five notes at 0.11 bring the sparkle in at 0.55 seconds.
Buffer gameModeChoose() {
    return effect(jingle({67, 72, 74, 76, 79}, 0.11, Wave::Triangle, 0.2));
}

// The four notes end at 0.52, where the sparkle starts, and the chirp joins it at 0.6. The chirp
// is added before effect so that the level covers the whole mix.
Buffer animalSelection() {
    Buffer b = jingle({76, 74, 72, 79}, 0.13, Wave::Square, 0.1);
    // A friendly meow-ish chirp at the end.
    addTone(b, 0.6,
            {.wave = Wave::Saw,
             .freq = 500,
             .freqEnd = 800,
             .seconds = 0.2,
             .gain = 0.2,
             .attack = 0.02,
             .release = 0.15,
             .vibratoHz = 8,
             .vibratoDepth = 0.5});
    return effect(b);
}

// Noise swells for 0.3 seconds and leads into the run at 0.35, a G major chord climbed over six
// notes.
Buffer startSP() {
    Buffer b;
    addNoise(b, 0,
             {.seconds = 0.35,
              .gain = 0.3,
              .attack = 0.3,
              .decay = 0.01,
              .sustain = 1,
              .release = 0.1,
              .bandHz = 1500,
              .bandQ = 0.7,
              .seed = 9});
    arpeggio(b, 0.35, {67, 71, 74, 79, 83, 86}, 0.07, Wave::Square, 0.22, 0.1);
    return effect(b);
}

// Takes i from 0 to 5, the indexes of roots; a further cheer needs another root. Each plays a
// major chord with its octave, and i also varies the wave, pace, bell time and sparkle. For i = 3
// the root is 77: a triangle wave plays 77, 81, 84, 89 at steps of 0.11, the bell sounds 96 at
// 0.52 and the sparkle gets 3 notes.
Buffer colourCheer(int i) {
    static const int roots[] = {72, 74, 76, 77, 79, 71};
    const int r = roots[i];
    Buffer b;
    const Wave w = (i % 2) ? Wave::Triangle : Wave::Square;
    arpeggio(b, 0, {r, r + 4, r + 7, r + 12}, 0.08 + i * 0.01, w, 0.25, 0.12);
    addBell(b, 0.4 + i * 0.04, noteHz(r + 19), 0.7, 0.3);
    sparkle(b, 0.45, 3 + i % 3, 0.06, 0.15, 84 + i);
    return cheer(b);
}

Buffer tryAgain() {
    // "Oh - try again!": two soft mallet notes stepping down a third, then two lifting back
    // up, as a friend says it. No buzz, no falling trombone.
    Buffer b;
    mallet(b, 0.0, 76, 0.55, 0.45);   // E5
    mallet(b, 0.22, 72, 0.7, 0.45);   // C5
    // The wait of 0.4 seconds since the last note, about twice the other gaps, parts the tune into
    // two phrases.
    mallet(b, 0.62, 74, 0.35, 0.35);  // D5
    mallet(b, 0.8, 79, 0.9, 0.4);     // G5
    // Calls finished directly, as none of the three helpers uses this level.
    return finished(b, mix::kGentle);
}

}  // namespace assetgen::recipe
