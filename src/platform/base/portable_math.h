#pragma once
// Sine and cosine that give the same bits on every processor and C library. Frames and traces
// depend on them (eases, rotations, particles, scripted rubbing), and the C libraries' own
// functions differ in the last place between glibc builds and the phone's bionic. These use
// nothing but IEEE additions, multiplications and divisions in a fixed order (the build turns
// off fused multiply-adds), so every target rounds them alike. They are accurate to about one
// unit in the last place of a double for the angles the game uses (a few turns either way).

namespace loom {

double portableSin(double radians);
double portableCos(double radians);

// Worked in double and rounded once, so the float result is the nearest float nearly always.
inline float portableSin(float radians) {
    return static_cast<float>(portableSin(static_cast<double>(radians)));
}
inline float portableCos(float radians) {
    return static_cast<float>(portableCos(static_cast<double>(radians)));
}

}  // namespace loom
