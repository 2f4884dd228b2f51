// Recipes for the sound effects. Each name says what the player hears; a looping effect is
// made seamless with foldLoop.

#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "sound/mp3.h"
#include "sound/sounds.h"

namespace assetgen {
using namespace synth;
namespace {

// Notes by midi number; C5 = 72.
void arpeggio(Buffer& b, double at, std::initializer_list<int> notes, double step, Wave w,
              double gain, double len = 0.25) {
    double t = at;
    for (int n : notes) {
        addTone(b, t,
                {.wave = w,
                 .freq = noteHz(n),
                 .seconds = len,
                 .gain = gain,
                 .attack = 0.004,
                 .decay = 0.08,
                 .sustain = 0.5,
                 .release = 0.18});
        t += step;
    }
}

void sparkle(Buffer& b, double at, int count, double spacing, double gain, int baseNote = 84) {
    static const int steps[] = {0, 4, 7, 12, 16, 19, 24, 19, 16, 12};
    for (int i = 0; i < count; ++i)
        addBell(b, at + i * spacing, noteHz(baseNote + steps[i % 10]), 0.5, gain);
}

void plip(Buffer& b, double at, double from, double to, double gain) {
    addTone(b, at,
            {.wave = Wave::Sine,
             .freq = from,
             .freqEnd = to,
             .seconds = 0.06,
             .gain = gain,
             .attack = 0.003,
             .decay = 0.03,
             .sustain = 0.6,
             .release = 0.05});
}

Buffer finish(Buffer b) {
    normalize(b);
    fadeEnds(b);
    return b;
}
// Working sounds loop for as long as the finger rubs: keep them softer than the one-shots.
Buffer loop(Buffer b, double fold) {
    foldLoop(b, fold);
    normalize(b, 0.6);
    return b;
}

// --- water and foam ---
Buffer drop() {
    Buffer b;
    const double at[] = {0.0, 0.31, 0.55, 0.9};
    const double f[] = {520, 660, 480, 600};
    for (int i = 0; i < 4; ++i) plip(b, at[i], f[i], f[i] * 2.4, 0.6);
    b.resize(samples(1.3));
    return loop(b, 0.05);
}
Buffer shampooEnd() {
    Buffer b;
    for (int i = 0; i < 6; ++i) plip(b, i * 0.07, 400 + i * 90, 1100 + i * 200, 0.5);
    sparkle(b, 0.35, 5, 0.06, 0.25);
    return finish(b);
}
Buffer showerLike(double band, uint32_t seed, double seconds) {
    Buffer b;
    addNoise(b, 0,
             {.seconds = seconds + 0.3,
              .gain = 0.6,
              .attack = 0.01,
              .decay = 0.1,
              .sustain = 1,
              .release = 0.01,
              .lowHz = band * 0.4,
              .highHz = band * 2.5,
              .seed = seed});
    // Drops landing now and then.
    for (int i = 0; i < 12; ++i) plip(b, 0.1 + i * seconds / 12, 900 + (i * 137) % 600, 2400, 0.12);
    b.resize(samples(seconds + 0.3));
    return b;
}
Buffer shower() {
    return loop(showerLike(3000, 11, 2.0), 0.3);
}
Buffer handShower() {
    Buffer b = showerLike(1800, 23, 2.0);
    // Gurgle: a wobbling low tone under the spray.
    addTone(b, 0,
            {.wave = Wave::Sine,
             .freq = 180,
             .seconds = 2.2,
             .gain = 0.12,
             .attack = 0.05,
             .decay = 0.1,
             .sustain = 1,
             .release = 0.05,
             .vibratoHz = 7,
             .vibratoDepth = 3});
    b.resize(samples(2.3));
    return loop(b, 0.3);
}
Buffer waterEnd(uint32_t seed) {
    Buffer b;
    addNoise(b, 0,
             {.seconds = 0.05,
              .gain = 0.5,
              .attack = 0.005,
              .decay = 0.2,
              .sustain = 0.4,
              .release = 0.5,
              .lowHz = 1200,
              .highHz = 7000,
              .seed = seed});
    plip(b, 0.35, 700, 1600, 0.4);
    plip(b, 0.5, 900, 2000, 0.35);
    sparkle(b, 0.6, 4, 0.07, 0.2, 88);
    return finish(b);
}
Buffer showerEnd() {
    return waterEnd(31);
}
Buffer handShowerEnd() {
    return waterEnd(37);
}

// --- towel, dryer, comb ---
Buffer towel() {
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
                  .seed = 41u + i});
    return finish(b);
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
    return finish(b);
}
Buffer dryer() {
    Buffer b;
    const double s = 2.0;
    addTone(b, 0,
            {.wave = Wave::Saw,
             .freq = 118,
             .seconds = s + 0.2,
             .gain = 0.25,
             .attack = 0.01,
             .decay = 0.1,
             .sustain = 1,
             .release = 0.01,
             .vibratoHz = 5,
             .vibratoDepth = 0.1});
    addTone(b, 0,
            {.wave = Wave::Sine,
             .freq = 236,
             .seconds = s + 0.2,
             .gain = 0.15,
             .attack = 0.01,
             .decay = 0.1,
             .sustain = 1,
             .release = 0.01});
    addNoise(b, 0,
             {.seconds = s + 0.2,
              .gain = 0.5,
              .attack = 0.01,
              .decay = 0.1,
              .sustain = 1,
              .release = 0.01,
              .lowHz = 500,
              .highHz = 5000,
              .seed = 51});
    b.resize(samples(s + 0.2));
    return loop(b, 0.2);
}
Buffer dryerEnd() {
    Buffer b;
    addTone(b, 0,
            {.wave = Wave::Saw,
             .freq = 118,
             .freqEnd = 40,
             .seconds = 0.8,
             .gain = 0.3,
             .attack = 0.005,
             .decay = 0.1,
             .sustain = 0.8,
             .release = 0.3});
    addNoise(b, 0,
             {.seconds = 0.4,
              .gain = 0.4,
              .attack = 0.005,
              .decay = 0.3,
              .sustain = 0.3,
              .release = 0.4,
              .lowHz = 500,
              .highHz = 4000,
              .seed = 53});
    arpeggio(b, 0.8, {72, 76, 79, 84}, 0.08, Wave::Triangle, 0.35);
    return finish(b);
}
Buffer combing() {
    Buffer b;
    // Two strokes, each a run of tooth ticks that speeds up over a soft brushing hiss: ticks
    // alone were some 12 dB quieter than the other working sounds.
    for (int stroke = 0; stroke < 2; ++stroke) {
        addNoise(b, stroke * 0.6,
                 {.seconds = 0.38,
                  .gain = 0.6,
                  .attack = 0.03,
                  .decay = 0.1,
                  .sustain = 0.7,
                  .release = 0.1,
                  .lowHz = 2000,
                  .highHz = 7000,
                  .seed = 67u + stroke});
        for (int i = 0; i < 14; ++i)
            addNoise(b, stroke * 0.6 + i * 0.028,
                     {.seconds = 0.004,
                      .gain = 0.5,
                      .attack = 0.0005,
                      .decay = 0.004,
                      .sustain = 0.2,
                      .release = 0.01,
                      .bandHz = 3500.0 + i * 80,
                      .bandQ = 4,
                      .seed = 61u + i});
    }
    b.resize(samples(1.2));
    return loop(b, 0.02);
}
Buffer combEnd() {
    Buffer b;
    arpeggio(b, 0, {72, 76, 79, 84, 88}, 0.07, Wave::Square, 0.25);
    sparkle(b, 0.3, 6, 0.05, 0.2);
    return finish(b);
}

// --- scissors, spray, rollers, straightener ---
Buffer scissor() {
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        const double t = i * 0.4;
        addNoise(b, t,
                 {.seconds = 0.01,
                  .gain = 0.7,
                  .attack = 0.0005,
                  .decay = 0.01,
                  .sustain = 0.3,
                  .release = 0.03,
                  .bandHz = 4200,
                  .bandQ = 6,
                  .seed = 71u + i});
        addBell(b, t + 0.005, 3100, 0.08, 0.15);
    }
    b.resize(samples(0.8));
    return loop(b, 0.02);
}
Buffer cuttingEnd() {
    Buffer b;
    arpeggio(b, 0, {79, 84, 88}, 0.1, Wave::Triangle, 0.4);
    sparkle(b, 0.3, 4, 0.06, 0.2, 91);
    return finish(b);
}
Buffer spray() {
    Buffer b;
    addNoise(b, 0,
             {.seconds = 0.5,
              .gain = 0.6,
              .attack = 0.02,
              .decay = 0.05,
              .sustain = 0.9,
              .release = 0.15,
              .lowHz = 3500,
              .highHz = 12000,
              .seed = 81});
    b.resize(samples(1.0));
    return loop(b, 0.05);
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
    return finish(b);
}
Buffer roller() {
    Buffer b;
    // Springy boings, each rising with a wobble.
    for (int i = 0; i < 3; ++i)
        addTone(b, i * 0.4,
                {.wave = Wave::Sine,
                 .freq = 220.0 + i * 40,
                 .freqEnd = 520.0 + i * 60,
                 .seconds = 0.22,
                 .gain = 0.5,
                 .attack = 0.005,
                 .decay = 0.1,
                 .sustain = 0.5,
                 .release = 0.1,
                 .vibratoHz = 18,
                 .vibratoDepth = 1.2});
    b.resize(samples(1.2));
    return loop(b, 0.03);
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
    return finish(b);
}
Buffer straightener() {
    Buffer b;
    addNoise(b, 0,
             {.seconds = 2.2,
              .gain = 0.35,
              .attack = 0.05,
              .decay = 0.1,
              .sustain = 1,
              .release = 0.01,
              .lowHz = 2500,
              .highHz = 9000,
              .seed = 91});
    // Crackles of heat.
    for (int i = 0; i < 20; ++i)
        addNoise(b, 0.05 + i * 0.1 + (i % 3) * 0.013,
                 {.seconds = 0.003,
                  .gain = 0.4,
                  .attack = 0.0005,
                  .decay = 0.003,
                  .sustain = 0.2,
                  .release = 0.01,
                  .lowHz = 3000,
                  .highHz = 10000,
                  .seed = 100u + i});
    b.resize(samples(2.2));
    return loop(b, 0.2);
}
Buffer straightenerEnd(int top) {
    Buffer b;
    addNoise(b, 0,
             {.seconds = 0.1,
              .gain = 0.5,
              .attack = 0.01,
              .decay = 0.1,
              .sustain = 0.4,
              .release = 0.35,
              .lowHz = 1500,
              .highHz = 8000,
              .seed = 97});
    addBell(b, 0.2, noteHz(top), 0.8, 0.4);
    addBell(b, 0.32, noteHz(top + 7), 0.8, 0.3);
    return finish(b);
}
Buffer straightenerEnd1() {
    return straightenerEnd(84);
}
Buffer straightenerEnd2() {
    return straightenerEnd(79);
}

// --- camera and results ---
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
    return finish(b);
}
Buffer completion() {
    Buffer b;
    sparkle(b, 0, 8, 0.05, 0.3, 84);
    return finish(b);
}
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
                  .seed = 120u + i});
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
    arpeggio(b, 0.45, {72, 76, 79}, 0.0, Wave::Triangle, 0.3, 0.4);
    return finish(b);
}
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
                  .seed = 200u + i});
    sparkle(b, 0.5, 8, 0.08, 0.15, 88);
    return finish(b);
}
Buffer tryAgain() {
    Buffer b;
    // The sad trombone, kindly: three falling notes and a wobble.
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        addTone(b, i * 0.3,
                {.wave = Wave::Saw,
                 .freq = noteHz(notes[i]),
                 .seconds = 0.22,
                 .gain = 0.3,
                 .attack = 0.02,
                 .decay = 0.1,
                 .sustain = 0.7,
                 .release = 0.08});
    addTone(b, 0.9,
            {.wave = Wave::Saw,
             .freq = noteHz(64),
             .freqEnd = noteHz(62),
             .seconds = 0.7,
             .gain = 0.3,
             .attack = 0.02,
             .decay = 0.1,
             .sustain = 0.8,
             .release = 0.2,
             .vibratoHz = 6,
             .vibratoDepth = 0.4});
    return finish(b);
}
Buffer sparklesDrop() {
    Buffer b;
    static const int notes[] = {100, 96, 93, 91, 88, 86, 84, 81, 79, 76};
    for (int i = 0; i < 10; ++i) addBell(b, i * 0.06, noteHz(notes[i]), 0.6, 0.25);
    return finish(b);
}
Buffer save() {
    Buffer b;
    addBell(b, 0, noteHz(79), 0.7, 0.5);
    addBell(b, 0.16, noteHz(84), 0.9, 0.5);
    return finish(b);
}

// --- menus ---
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
    return finish(b);
}
Buffer colourDone() {
    Buffer b;
    plip(b, 0, 300, 900, 0.6);
    plip(b, 0.08, 450, 1200, 0.5);
    sparkle(b, 0.15, 5, 0.05, 0.22, 86);
    return finish(b);
}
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
    return finish(b);
}
Buffer jingle(std::initializer_list<int> notes, double step, Wave w, double tail) {
    Buffer b;
    arpeggio(b, 0, notes, step, w, 0.3, step * 0.9);
    sparkle(b, step * notes.size(), 3, 0.06, 0.15);
    b.resize(b.size() + samples(tail));
    return finish(b);
}
Buffer welcome() {
    return jingle({72, 76, 79, 84, 79, 84, 88}, 0.12, Wave::Square, 0.2);
}
Buffer gameModeChoose() {
    return jingle({67, 72, 74, 76, 79}, 0.11, Wave::Triangle, 0.2);
}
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
    return finish(b);
}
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
    return finish(b);
}

// Six cheers for the colour bottle, each its own little tune.
Buffer colourCheer(int i) {
    static const int roots[] = {72, 74, 76, 77, 79, 71};
    const int r = roots[i];
    Buffer b;
    const Wave w = (i % 2) ? Wave::Triangle : Wave::Square;
    arpeggio(b, 0, {r, r + 4, r + 7, r + 12}, 0.08 + i * 0.01, w, 0.25, 0.12);
    addBell(b, 0.4 + i * 0.04, noteHz(r + 19), 0.7, 0.3);
    sparkle(b, 0.45, 3 + i % 3, 0.06, 0.15, 84 + i);
    return finish(b);
}
Buffer colourCheer0() {
    return colourCheer(0);
}
Buffer colourCheer1() {
    return colourCheer(1);
}
Buffer colourCheer2() {
    return colourCheer(2);
}
Buffer colourCheer3() {
    return colourCheer(3);
}
Buffer colourCheer4() {
    return colourCheer(4);
}
Buffer colourCheer5() {
    return colourCheer(5);
}

}  // namespace

const std::vector<SoundRecipe>& effectRecipes() {
    static const std::vector<SoundRecipe> recipes = {
        {"sounds/animal-selection.mp3", false, animalSelection},
        {"sounds/camera.mp3", false, camera},
        {"sounds/colour-done.mp3", false, colourDone},
        {"sounds/comb-layersend.mp3", false, combEnd},
        {"sounds/combing.mp3", true, combing},
        {"sounds/completion-sound-1.mp3", false, completionSound1},
        {"sounds/completion.mp3", false, completion},
        {"sounds/congratulation.mp3", false, congratulation},
        {"sounds/cuttingend.mp3", false, cuttingEnd},
        {"sounds/drop.mp3", true, drop},
        {"sounds/dryer.mp3", true, dryer},
        {"sounds/dryerend.mp3", false, dryerEnd},
        {"sounds/game-mode-choose.mp3", false, gameModeChoose},
        {"sounds/hair-roller.mp3", true, roller},
        {"sounds/hand-shower.mp3", true, handShower},
        {"sounds/hand-showerend.mp3", false, handShowerEnd},
        {"sounds/save.mp3", false, save},
        {"sounds/scissor.mp3", true, scissor},
        {"sounds/select-hair-design.mp3", false, selectHairDesign},
        {"sounds/select-hairs1.mp3", false, curlsDone},
        {"sounds/selection.mp3", false, selection},
        {"sounds/shampooend.mp3", false, shampooEnd},
        {"sounds/shower.mp3", true, shower},
        {"sounds/showerend.mp3", false, showerEnd},
        {"sounds/spray-sound.mp3", true, spray},
        {"sounds/staitner-layersend1.mp3", false, straightenerEnd1},
        {"sounds/staitner-layersend2.mp3", false, straightenerEnd2},
        {"sounds/staitner.mp3", true, straightener},
        {"sounds/startSP.mp3", false, startSP},
        {"sounds/towel.mp3", false, towel},
        {"sounds/towelend.mp3", false, towelEnd},
        {"sounds/try-again.mp3", false, tryAgain},
        {"sounds/welcome.mp3", false, welcome},
        {"sounds/when-sparkles-drop.mp3", false, sparklesDrop},
        {"sounds/while-growend.mp3", false, growEnd},
        {"sounds/HairColourExp/0.mp3", false, colourCheer0},
        {"sounds/HairColourExp/1.mp3", false, colourCheer1},
        {"sounds/HairColourExp/2.mp3", false, colourCheer2},
        {"sounds/HairColourExp/3.mp3", false, colourCheer3},
        {"sounds/HairColourExp/4.mp3", false, colourCheer4},
        {"sounds/HairColourExp/5.mp3", false, colourCheer5},
    };
    return recipes;
}

SeamCheck checkSeam(const Buffer& b) {
    SeamCheck c;
    if (b.size() < 2) return c;
    for (size_t i = 1; i < b.size(); ++i)
        c.maxInnerJump = std::max(c.maxInnerJump, static_cast<double>(std::fabs(b[i] - b[i - 1])));
    c.seamJump = std::fabs(b.front() - b.back());
    return c;
}

void makeSound(Output& out, const SoundRecipe& recipe) {
    Buffer b = recipe.make();
    if (b.empty()) throw std::runtime_error(recipe.path + ": empty");
    if (recipe.loops) {
        const SeamCheck c = checkSeam(b);
        if (c.seamJump > c.maxInnerJump)
            throw std::runtime_error(recipe.path + ": loop seam clicks");
    }
    out.write(recipe.path, encodeMp3(b));
}

}  // namespace assetgen
