#pragma once
// One bridge per test: a fresh game context (its registry empty), a desktop peer that records
// what the game sends, a running layer to register call-backs on, and the trace read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/promotion/ndk/trace_events.h"
#include "game/services/game_context.h"
#include "game/services/ndk_helper.h"
#include "platform/app/context.h"
#include "platform/core/layer.h"
#include "platform/core/stage.h"
#include "platform/jni/native_channel.h"

namespace tuft_test {

class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loom::native::setDesktopPeer([this](const std::string& text) { sent.push_back(text); });
        layer = std::make_shared<loom::Layer>();
        layer->enterTree();
    }
    void TearDown() override { loom::native::setDesktopPeer(nullptr); }

    NDKHelper& bridge() { return game.bridge(); }

    // What the Java side would do: the envelope reaches the game thread's queue, and the
    // frame loop runs it.
    void deliver(const std::string& json) {
        loom::native::deliverInbound(json);
        context.gameThread().runPending();
    }
    void nextUpdate() { layer->stepActions(1.0 / 30); }

    // Registers NAME on the layer; each run is recorded with its parameters.
    void record(const std::string& group, const std::string& name, loom::Node* target = nullptr) {
        bridge().AddSelector(
            group, name,
            [this, name](loom::Node* t, const loom::Value* params) {
                runsByName.push_back(name);
                // The parameters go when the call returns, so keep them as JSON text.
                json_t* j = NDKHelper::GetJsonFromObject(params);
                char* text = j ? json_dumps(j, JSON_COMPACT | JSON_ENCODE_ANY) : nullptr;
                runs.push_back({t, text ? text : ""});
                free(text);
                json_decref(j);
            },
            target ? target : layer.get());
    }

    struct Seen {
        loom::Node* target;
        std::string params;  // the parameters as compact JSON, "" for none
    };
    TraceEvents trace;
    loom::Context context;
    loom::Stage stage{loom::kDesignSize, &context.gameThread()};
    GameContext game{context, stage, {}};
    std::vector<std::string> sent;
    std::shared_ptr<loom::Layer> layer;
    std::vector<Seen> runs;
    std::vector<std::string> runsByName;
};

}  // namespace tuft_test
