#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/services/game_context.h"
#include "game/services/ndk_helper.h"
#include "platform/app/context.h"
#include "platform/base/log.h"
#include "platform/core/layer.h"
#include "platform/core/stage.h"
#include "platform/jni/native_channel.h"

namespace {

// One outgoing message with the parameters the ad overlay sends, to a desktop peer that
// only keeps the text (no VM attached).
void SendWithParams(benchmark::State& state) {
    std::size_t bytes = 0;
    loom::native::setDesktopPeer([&](const std::string& text) { bytes += text.size(); });
    auto params = loom::makeTextDictionary({{"bundleid", "loadADMob"}});
    for (auto _ : state) SendMessageWithParams("loadAdMobInterstitial", params);
    loom::native::setDesktopPeer(nullptr);
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(SendWithParams);

// One inbound envelope: parse, find the entry among N others, convert the parameters and
// queue the call-back on the target (stepped away each round so actions do not pile up).
void ReceiveAndDispatch(benchmark::State& state) {
    loom::setLogEcho(false);
    auto layer = std::make_shared<loom::Layer>();
    layer->enterTree();
    loom::Context platform;
    loom::Stage stage;
    GameContext game(platform, stage, {});
    NDKHelper& bridge = game.bridge();
    for (int i = 0; i < state.range(0); ++i)
        bridge.AddSelector(
            "other", "name" + std::to_string(i), [](loom::Node*, const loom::Value*) {},
            layer.get());
    int runs = 0;
    bridge.AddSelector(
        "AdSelectors", "returnFromAD", [&](loom::Node*, const loom::Value*) { ++runs; },
        layer.get());
    const std::string envelope =
        R"({"calling_method_name":"returnFromAD","calling_method_params":{"bundle":"loadADMob","n":42}})";
    for (auto _ : state) {
        bridge.ReceiveEnvelope(envelope);
        layer->stepActions(1.0 / 30);
    }
    if (runs != static_cast<int>(state.iterations())) state.SkipWithError("call-backs missed");
}
BENCHMARK(ReceiveAndDispatch)->Arg(0)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
