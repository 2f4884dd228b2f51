#pragma once
// Whether this test program runs under a user-mode emulator (qemu-user running an arm64 build
// on an x86 machine, as CI does). Such an emulator reports the processor it emulates, while
// the kernel still names its own; a few system behaviours differ there, and tests that meet
// one say so when they skip.

#include <sys/utsname.h>

#include <chrono>
#include <fstream>
#include <string>

namespace tuft_test {

// Empty on real hardware, else a sentence naming both processors.
inline std::string emulationNote() {
    utsname self{};
    if (::uname(&self) != 0) return {};
    std::string kernel;
    std::ifstream("/proc/sys/kernel/arch") >> kernel;
    if (kernel.empty() || kernel == self.machine) return {};
    return std::string("this ") + self.machine + " build runs under a user-mode emulator on a " +
           kernel + " kernel";
}

// How long a guard against a hang waits: emulated programs run several times slower, and a
// test that decodes big pictures takes most of a native limit there.
inline std::chrono::seconds hangLimit(std::chrono::seconds native) {
    return emulationNote().empty() ? native : 4 * native;
}

}  // namespace tuft_test
