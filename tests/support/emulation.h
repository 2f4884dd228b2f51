#pragma once
// Whether this test program runs under a user-mode emulator (qemu-user running an arm64 build
// on an x86 machine, as CI does). Such an emulator reports the processor it emulates, while
// the kernel still names its own; a few system behaviours differ there, and tests that meet
// one say so when they skip.

#include <sys/utsname.h>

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

}  // namespace tuft_test
