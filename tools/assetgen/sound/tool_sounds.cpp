// The salon tools' sounds: the loops that play while a tool works, and the little tune each
// stage ends with.
//
// The working loops are levelled to one loudness (recipe::mix::kLoop). Those the salon
// restarts every time the finger comes back over the head (shampoo, shower, dryer, comb,
// spray, rollers) begin quietly: a swell for water and air, or the first drop, tooth or puff
// a little after the start, so coming back fades in instead of stuttering.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "sound/recipe_kit.h"
#include "sound/recipes.h"

namespace assetgen::recipe {
using namespace synth;
namespace {

Buffer loop(Buffer b) {
    levelTo(b, mix::kLoop, true);
    return b;
}
Buffer stageEnd(Buffer b) {
    fadeEnds(b);
    levelTo(b, mix::kEffect, false);
    return b;
}

// Water running: soft noise from the low mids to the presence band, no hiss on top.
Buffer water(double seconds, double lowHz, double highHz, uint32_t seed) {
    constexpr double kFold = 0.3;
    Buffer b = softNoise(seconds + kFold, lowHz, highHz, 1.0, seed);
    // A breath of brighter spray over the body of the water, far under it.
    const Buffer spray = softNoise(seconds + kFold, 2600, 6500, 0.16, seed + 1);
    for (size_t i = 0; i < b.size(); ++i) b[i] += spray[i];
    closeLoop(b, seconds, kFold);
    return b;
}

}  // namespace

// --- shampoo and water ---
Buffer drop() {
    // Lather squishing under round drops landing, one about every 0.3 s.
    Buffer b = softNoise(1.5, 200, 900, 0.25, 3);
    closeLoop(b, 1.2, 0.3);
    swell(b, 0.25, 0.2);
    const double at[] = {0.2, 0.49, 0.8, 1.06};
    const double from[] = {380, 470, 340, 430};
    for (int i = 0; i < 4; ++i) plip(b, at[i], from[i], from[i] * 2.2, 0.55, true);
    for (double t : {0.34, 0.93}) plip(b, t, 1500, 2600, 0.12, true);  // tiny bubbles
    return loop(b);
}
Buffer shampooEnd() {
    Buffer b;
    for (int i = 0; i < 6; ++i) plip(b, i * 0.07, 400 + i * 90, 1100 + i * 200, 0.5);
    sparkle(b, 0.35, 5, 0.06, 0.25);
    return stageEnd(b);
}
Buffer shower() {
    Buffer b = water(2.4, 180, 3200, 11);
    swell(b, 0.3, 0.35);
    // Drops pattering on the fur.
    for (int i = 0; i < 14; ++i)
        plip(b, 0.3 + i * 0.13 + (i % 3) * 0.02, 900 + (i * 137) % 500, 1900, 0.07, true);
    return loop(b);
}
Buffer handShower() {
    Buffer b = water(2.4, 140, 2600, 23);
    swell(b, 0.7, 0.4);
    // The hose gurgles under the spray.
    addHum(b, 170, 0.05);
    return loop(b);
}
Buffer waterEnd(uint32_t seed) {
    // A last splash, two drops and a twinkle.
    Buffer b = softNoise(0.6, 250, 2600, 0.6, seed);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] *= static_cast<float>(std::min(1.0, t / 0.01) * std::exp(-t / 0.12));
    }
    plip(b, 0.35, 700, 1600, 0.4);
    plip(b, 0.5, 900, 2000, 0.35);
    sparkle(b, 0.6, 4, 0.07, 0.2, 88);
    return stageEnd(b);
}
Buffer showerEnd() {
    return waterEnd(31);
}
Buffer handShowerEnd() {
    return waterEnd(37);
}

// --- towel, dryer, comb ---
Buffer towel() {
    // Two soft rubs of cloth on fur.
    Buffer b;
    for (int i = 0; i < 2; ++i)
        addNoise(b, i * 0.28,
                 {.seconds = 0.12,
                  .gain = 0.6,
                  .attack = 0.08,
                  .decay = 0.05,
                  .sustain = 0.8,
                  .release = 0.12,
                  .bandHz = 900.0 + i * 300,
                  .bandQ = 0.8,
                  .seed = 41u + static_cast<uint32_t>(i)});
    return stageEnd(b);
}
Buffer towelEnd() {
    Buffer b;
    addNoise(b, 0,
             {.seconds = 0.25,
              .gain = 0.5,
              .attack = 0.1,
              .decay = 0.1,
              .sustain = 0.7,
              .release = 0.25,
              .bandHz = 700,
              .bandQ = 0.7,
              .seed = 43});
    arpeggio(b, 0.3, {76, 79, 84}, 0.09, Wave::Triangle, 0.4);
    return stageEnd(b);
}
Buffer dryer() {
    // Warm air in gusts as the dryer sweeps over the fur, over a soft motor hum.
    constexpr double kSeconds = 2.4, kFold = 0.3;
    Buffer b = softNoise(kSeconds + kFold, 140, 2400, 1.0, 51);
    closeLoop(b, kSeconds, kFold);
    addHum(b, 150, 0.025);
    addHum(b, 300, 0.012);
    swell(b, 0.3, 0.35);
    return loop(b);
}
Buffer dryerEnd() {
    // The motor winds down and a little tune says "dry!".
    Buffer b = softNoise(0.7, 110, 1400, 0.7, 53);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] *= static_cast<float>(std::min(1.0, t / 0.01) * std::exp(-t / 0.2));
    }
    addTone(b, 0,
            {.wave = Wave::Sine,
             .freq = 150,
             .freqEnd = 60,
             .seconds = 0.6,
             .gain = 0.15,
             .attack = 0.005,
             .decay = 0.1,
             .sustain = 0.8,
             .release = 0.2});
    arpeggio(b, 0.6, {72, 76, 79, 84}, 0.08, Wave::Triangle, 0.35);
    return stageEnd(b);
}
Buffer combing() {
    // Two strokes a loop, each a run of tooth ticks that speeds up over a soft brushing hiss;
    // the first stroke begins a little after the start.
    Buffer b(samples(1.2), 0.0f);
    for (int stroke = 0; stroke < 2; ++stroke) {
        const double at = 0.14 + stroke * 0.6;
        Buffer hiss = softNoise(0.42, 1800, 5200, 0.35, 67u + static_cast<uint32_t>(stroke));
        for (size_t i = 0; i < hiss.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env = std::min({1.0, t / 0.06, (0.42 - t) / 0.12});
            b[(samples(at) + i) % b.size()] += static_cast<float>(hiss[i] * std::max(0.0, env));
        }
        for (int i = 0; i < 14; ++i)
            addNoise(b, at + 0.02 + i * 0.026,
                     {.seconds = 0.004,
                      .gain = 0.45,
                      .attack = 0.0005,
                      .decay = 0.004,
                      .sustain = 0.2,
                      .release = 0.01,
                      .bandHz = 3300.0 + i * 70,
                      .bandQ = 4,
                      .seed = 61u + static_cast<uint32_t>(i)},
                     true);
    }
    return loop(b);
}
Buffer combEnd() {
    Buffer b;
    arpeggio(b, 0, {72, 76, 79, 84, 88}, 0.07, Wave::Square, 0.25);
    sparkle(b, 0.3, 6, 0.05, 0.2);
    return stageEnd(b);
}

// --- scissors, spray, rollers, straightener ---
Buffer scissor() {
    // Snip-snip, twice a loop. A snip is the blades' quick swish, the click where they meet
    // and a short bright ring of steel.
    Buffer b(samples(1.2), 0.0f);
    const double snips[] = {0.12, 0.3, 0.72, 0.9};
    for (int i = 0; i < 4; ++i) {
        const double t = snips[i];
        addNoise(b, t,
                 {.seconds = 0.018,
                  .gain = 0.55,
                  .attack = 0.004,
                  .decay = 0.012,
                  .sustain = 0.35,
                  .release = 0.03,
                  .lowHz = 3200,
                  .highHz = 11000,
                  .seed = 71u + static_cast<uint32_t>(i)},
                 true);
        addNoise(b, t + 0.02,
                 {.seconds = 0.002,
                  .gain = 0.9,
                  .attack = 0.0003,
                  .decay = 0.002,
                  .sustain = 0.3,
                  .release = 0.006,
                  .bandHz = 2600,
                  .bandQ = 2.5,
                  .seed = 75u + static_cast<uint32_t>(i)},
                 true);
        addBell(b, t + 0.02, 5400 + 300 * (i % 2), 0.09, 0.12, true);
    }
    return loop(b);
}
Buffer cuttingEnd() {
    Buffer b;
    arpeggio(b, 0, {79, 84, 88}, 0.1, Wave::Triangle, 0.4);
    sparkle(b, 0.3, 4, 0.06, 0.2, 91);
    return stageEnd(b);
}
Buffer spray() {
    // Two gentle "pssht" puffs a loop, the first a little after the start.
    Buffer b(samples(1.2), 0.0f);
    for (int puff = 0; puff < 2; ++puff) {
        const double at = 0.12 + puff * 0.58;
        Buffer mist = softNoise(0.42, 1400, 6000, 1.0, 81u + static_cast<uint32_t>(puff));
        for (size_t i = 0; i < mist.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env = std::min({1.0, t / 0.04, (0.42 - t) / 0.16});
            b[(samples(at) + i) % b.size()] += static_cast<float>(mist[i] * std::max(0.0, env));
        }
    }
    return loop(b);
}
Buffer growEnd() {
    Buffer b;
    addTone(b, 0,
            {.wave = Wave::Triangle,
             .freq = 300,
             .freqEnd = 1200,
             .seconds = 0.6,
             .gain = 0.3,
             .attack = 0.02,
             .decay = 0.1,
             .sustain = 0.8,
             .release = 0.2,
             .vibratoHz = 9,
             .vibratoDepth = 0.4});
    sparkle(b, 0.5, 7, 0.05, 0.22);
    return stageEnd(b);
}
Buffer roller() {
    // Springy boings, each rising with a wobble; the first a little after the start.
    Buffer b(samples(1.2), 0.0f);
    for (int i = 0; i < 3; ++i)
        addTone(b, 0.14 + i * 0.4,
                {.wave = Wave::Sine,
                 .freq = 220.0 + i * 40,
                 .freqEnd = 520.0 + i * 60,
                 .seconds = 0.22,
                 .gain = 0.5,
                 .attack = 0.01,
                 .decay = 0.1,
                 .sustain = 0.5,
                 .release = 0.1,
                 .vibratoHz = 18,
                 .vibratoDepth = 1.2},
                true);
    return loop(b);
}
Buffer curlsDone() {
    Buffer b;
    for (int i = 0; i < 4; ++i)
        addTone(b, i * 0.12,
                {.wave = Wave::Sine,
                 .freq = noteHz(67 + i * 4),
                 .freqEnd = noteHz(74 + i * 4),
                 .seconds = 0.1,
                 .gain = 0.45,
                 .release = 0.12,
                 .vibratoHz = 16,
                 .vibratoDepth = 0.8});
    sparkle(b, 0.5, 4, 0.06, 0.2);
    return stageEnd(b);
}
Buffer straightener() {
    // A soft sizzle of warm plates with little crackles of heat.
    constexpr double kSeconds = 2.2, kFold = 0.2;
    Buffer b = softNoise(kSeconds + kFold, 1200, 4800, 0.6, 91);
    closeLoop(b, kSeconds, kFold);
    swell(b, 0.55, 0.3);
    for (int i = 0; i < 20; ++i)
        addNoise(b, 0.05 + i * 0.1 + (i % 3) * 0.013,
                 {.seconds = 0.003,
                  .gain = 0.3,
                  .attack = 0.0005,
                  .decay = 0.003,
                  .sustain = 0.2,
                  .release = 0.01,
                  .lowHz = 2000,
                  .highHz = 7000,
                  .seed = 100u + static_cast<uint32_t>(i)},
                 true);
    return loop(b);
}
Buffer straightenerEnd(int top) {
    Buffer b = softNoise(0.45, 900, 4500, 0.5, 97);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] *= static_cast<float>(std::min(1.0, t / 0.01) * std::exp(-t / 0.1));
    }
    addBell(b, 0.2, noteHz(top), 0.8, 0.4);
    addBell(b, 0.32, noteHz(top + 7), 0.8, 0.3);
    return stageEnd(b);
}
Buffer straightenerEnd1() {
    return straightenerEnd(84);
}
Buffer straightenerEnd2() {
    return straightenerEnd(79);
}

}  // namespace assetgen::recipe
