#include "platform/render/cpu_opengl_guess.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>

#include <filesystem>
#endif

namespace loom {
namespace {

bool settingIsOn(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0;
}

#if defined(__linux__) && !defined(__ANDROID__)
bool hasGpuDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    // NVIDIA's own driver without its DRM module has no render node.
    return std::filesystem::exists("/dev/nvidiactl", ec);
}

// Asked of the X server through libX11, which SDL has loaded already for an X11 window.
// Without DRI3, DRI2 or NVIDIA's GLX, Mesa has no way to a GPU and draws on the CPU.
bool xServerRendersDirectly(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return true;
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    bool direct = !query;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (query && query(info.info.x11.display, extension, &opcode, &event, &error))
            direct = true;
    }
    dlclose(x11);
    return direct;
#else
    (void)window;
    return true;
#endif
}
#endif

}  // namespace

bool isCpuRasterizer(const std::string& glRenderer) {
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(cpu) != std::string::npos) return true;
    return false;
}

OpenGlGuess guessOpenGl(SDL_Window* window) {
    if (settingIsOn("LIBGL_ALWAYS_SOFTWARE")) return {true, "LIBGL_ALWAYS_SOFTWARE is set"};
    if (const char* driver = std::getenv("GALLIUM_DRIVER"); driver && isCpuRasterizer(driver))
        return {true, std::string("GALLIUM_DRIVER is ") + driver};
#if defined(__linux__) && !defined(__ANDROID__)
    if (!hasGpuDevice()) return {true, "no GPU device (/dev/dri/renderD*)"};
    if (!xServerRendersDirectly(window))
        return {true, "the X server offers no direct rendering (no DRI3, DRI2 or NV-GLX)"};
#else
    (void)window;
#endif
    return {false, {}};
}

}  // namespace loom
