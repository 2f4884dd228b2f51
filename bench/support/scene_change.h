#pragma once
// What a player waits for at a scene change: the scene built and made the running one
// (construction, onEnter and the end of its entry, as the fade does) and its first frame's
// draw list made as the stage makes it. Making the draw list waits for every picture that
// frame draws, so pictures decoded ahead in the background count in full when they are
// needed at once. The scene it replaces is released outside the timing, as the fade releases
// it in a later frame. Pictures the first frame does not draw go on decoding in the
// background; each iteration waits for them outside the timing, so that iterations never
// overlap, and "all_pictures_ms" says when the last was done. "drawn" and "drawn_MB" count the
// first frame's pictures and their decoded size, "asked" the pictures the scene asked for.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <set>

#include "platform/app/context.h"
#include "platform/base/draw_list.h"
#include "platform/core/stage.h"
#include "platform/image/texture_cache.h"
#include "services/game_context.h"

namespace benchsupport {

inline void timeSceneChange(benchmark::State& state, GameContext& game, const char* screen) {
    using Clock = std::chrono::steady_clock;
    loom::Stage& stage = game.stage();
    loom::DrawList firstFrame;
    double allPictures = 0;
    std::set<const loom::Image*> drawn;
    double drawnBytes = 0, asked = 0;
    for (auto _ : state) {
        loom::Scene* running = stage.scenes().running();
        std::shared_ptr<loom::Node> previous = running ? running->shared_from_this() : nullptr;
        const auto start = Clock::now();
        stage.scenes().runFirst(game.createSceneByName(screen));
        stage.draw(firstFrame);
        benchmark::DoNotOptimize(firstFrame.quads().data());
        state.PauseTiming();
        game.platform().workers().waitUntilIdle();
        allPictures += std::chrono::duration<double>(Clock::now() - start).count();
        drawn.clear();
        drawnBytes = 0;
        for (const loom::DrawQuad& q : firstFrame.quads())
            if (q.image && drawn.insert(q.image).second)
                drawnBytes += 4.0 * q.image->width * q.image->height;
        asked = double(game.textures().size());
        firstFrame.clear();
        previous.reset();
        state.ResumeTiming();
    }
    state.counters["all_pictures_ms"] = allPictures / double(state.iterations()) * 1e3;
    state.counters["drawn"] = double(drawn.size());
    state.counters["drawn_MB"] = drawnBytes / 1e6;
    state.counters["asked"] = asked;
    state.SetLabel(screen);
}

}  // namespace benchsupport
