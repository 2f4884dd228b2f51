// Inbound bridge text, as Java or a script may send it: the game's reader (parse,
// HandleMessage, GetObjectFromJson) and the desktop host's reader take anything without a
// crash or a hang, and the parameters converted to value objects and back to JSON are
// stable after one round (every scalar has become a text).
//
// Run: fuzz_bridge_inbound -max_len=4096 -dict=fuzz/bridge/bridge.dict [corpus folders]

#include <jansson.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/fuzz_support.h"
#include "game/services/ndk_helper.h"
#include "host/desktop_host.h"
#include "platform/base/log.h"
#include "platform/core/layer.h"
#include "platform/core/stage.h"
#include "platform/store/settings_store.h"

namespace {

void checkConversionRoundTrip(const json_t* document) {
    loom::ValueRef once = NDKHelper::GetObjectFromJson(document);
    json_t* first = NDKHelper::GetJsonFromObject(once.get());
    loom::ValueRef twice = NDKHelper::GetObjectFromJson(first);
    json_t* second = NDKHelper::GetJsonFromObject(twice.get());
    bool same = (!first && !second) || (first && second && json_equal(first, second));
    json_decref(first);
    json_decref(second);
    if (!same) fuzz::fail("value objects and JSON disagree after a round trip");
    // The same values on their way out (no Java VM and no desktop peer: nothing is sent).
    SendMessageWithParams("fuzzEcho", once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One bridge for the whole run, with an in-memory store (never opened) and a stage
    // without a view, as the game has before its launch.
    static loom::SettingsStore store;
    static loom::Stage stage;
    static NDKHelper bridge(store, stage);
    static std::shared_ptr<loom::Layer> layer = [] {
        loom::setLogEcho(false);
        auto l = std::make_shared<loom::Layer>();
        l->enterTree();
        for (const char* name : {"returnFromAD", "onCloseReturn", "returnFromBanner"})
            bridge.AddSelector(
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
    bridge.ReceiveEnvelope(text);
    layer->stepActions(1.0 / 30);
    desktop.receive(text);
    desktop.update(1.0 / 30);

    json_error_t error;
    if (json_t* document = json_loadb(text.data(), text.size(), 0, &error)) {
        checkConversionRoundTrip(document);
        json_decref(document);
    }
    return 0;
}
