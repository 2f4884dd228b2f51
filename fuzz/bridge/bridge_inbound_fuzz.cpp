// Run: fuzz_bridge_inbound -max_len=4096 [corpus folder]

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/promotion/ndk_helper.h"
#include "host/desktop_host.h"
#include "platform/base/log.h"
#include "platform/core/layer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::shared_ptr<loom::Layer> layer = [] {
        loom::setLogEcho(false);
        auto l = std::make_shared<loom::Layer>();
        l->enterTree();
        for (const char* name : {"returnFromAD", "onCloseReturn", "returnFromBanner"})
            NDKHelper::AddSelector(
                "fuzz", name, [](loom::Node*, const loom::Value*) {}, l.get());
        return l;
    }();
    static host::DesktopHost desktop = [] {
        host::HostOptions o;
        o.headless = true;
        o.writableDir = "/nonexistent-tuftalon-fuzz/";
        o.galleryDir = "/nonexistent-tuftalon-fuzz/gallery/";
        return host::DesktopHost(o);
    }();

    std::string text(reinterpret_cast<const char*>(data), size);
    NDKHelper::ReceiveEnvelope(text);
    layer->stepActions(1.0 / 30);
    desktop.receive(text);
    desktop.update(1.0 / 30);
    return 0;
}
