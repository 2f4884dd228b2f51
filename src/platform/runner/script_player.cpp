/*
 * Plays a parsed script against a running stage, one frame at a time. Commands wait in one queue
 * and are expanded one by one into small operations in a second queue: touches, keys, hook calls
 * and frame marks. Each beforeFrame call carries out operations up to the next frame mark, then
 * lets the caller run that frame. Node names are looked up only when their touch is due, so they
 * follow what the earlier frames did to the scene.
 */
#include "platform/runner/script_player.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/base/portable_math.h"
#include "platform/core/node_search.h"

namespace loom {
namespace {

constexpr double kFramesPerSecond = 30.0;
// A rubbing finger wobbles a few units around the point it works on.
constexpr float kJitterRadius = 3.0f;

// The offset depends on the index alone, so each replay makes the same moves. The radius cycles
// through 1, 2 and 3 units: index 0 lands at (p.x + 1, p.y), index 1 lies 2 units out, and index 3
// is back at 1. The index must not be negative.
Point jittered(Point p, int index) {
    // The golden angle spreads successive moves evenly around the point.
    double angle = index * 2.39996322972865332;
    float r = kJitterRadius * static_cast<float>(1 + index % 3) / 3.0f;
    return {p.x + r * static_cast<float>(portableCos(angle)),
            p.y + r * static_cast<float>(portableSin(angle))};
}

}  // namespace

// The box is in the parent's space, so the parent's transform takes it to the world. A node
// without a parent has its box used as it is.
Point scriptPointOf(const Node& node) {
    Rect box = node.boundingBox();
    const Node* parent = node.parent();
    if (!parent) return box.center();
    return parent->toWorld().applyToRect(box).center();
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, Hooks hooks)
    : commands_(commands.begin(), commands.end()), hooks_(std::move(hooks)) {}

// Appends the operations of one command. Down, Move and Up bring no frame of their own, so a
// script needs a wait between them to spread them over frames. A tap takes 2 frames; drag, rub and
// carry take their count plus 2.
void ScriptPlayer::expand(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    auto op = [&](Op::Kind kind) {
        Op o;
        o.kind = kind;
        o.line = c.line;
        return o;
    };
    auto touch = [&](Op::Kind kind, Point at, const std::string& node, int jitter = -1) {
        Op o = op(kind);
        o.at = at;
        o.node = node;
        o.jitter = jitter;
        ops_.push_back(o);
    };
    auto frame = [&] { ops_.push_back(op(Op::Kind::Frame)); };

    switch (c.kind) {
        case K::Wait: {
            // Time is counted in frames, not by a clock: 0.5 s gives 15 frames, and 0.01 s rounds
            // to none.
            auto n = static_cast<long long>(std::llround(c.seconds * kFramesPerSecond));
            for (long long i = 0; i < n; ++i) frame();
            break;
        }
        case K::Down:
            touch(Op::Kind::Down, c.a, "");
            break;
        case K::Move:
            touch(Op::Kind::Move, c.a, "");
            break;
        case K::Up:
            touch(Op::Kind::Up, c.a, "");
            break;
        case K::Tap:
            touch(Op::Kind::Down, c.a, c.node);
            frame();
            // The node is looked up again one frame after the press, so the release follows a node
            // that moved, and the script fails if it has gone.
            touch(Op::Kind::Up, c.a, c.node);
            frame();
            break;
        case K::Drag:
            touch(Op::Kind::Down, c.a, "");
            frame();
            // Starts at 1 because the press was already at a. "drag 0 0 30 0 3" moves to x = 10,
            // 20 and 30. With a count of 0 the loop and its division are skipped, and the release
            // still happens at b.
            for (int i = 1; i <= c.count; ++i) {
                float f = static_cast<float>(i) / static_cast<float>(c.count);
                touch(Op::Kind::Move, c.a + (c.b - c.a) * f, "");
                frame();
            }
            touch(Op::Kind::Up, c.b, "");
            frame();
            break;
        case K::Rub:
        case K::Carry: {
            // A rub stays on the pressed node. A carry presses on the first node and makes all its
            // moves around the second, jumping there with the first one.
            const std::string& work = c.kind == K::Rub ? c.node : c.node2;
            touch(Op::Kind::Down, {}, c.node);
            frame();
            for (int i = 0; i < c.count; ++i) {
                touch(Op::Kind::Move, {}, work, i);
                frame();
            }
            touch(Op::Kind::Up, {}, work);
            frame();
            break;
        }
        case K::Back:
            ops_.push_back(op(Op::Kind::Key));
            break;
        case K::Native: {
            Op o = op(Op::Kind::Native);
            o.text = c.text;
            ops_.push_back(o);
            break;
        }
        case K::Shot: {
            Op o = op(Op::Kind::Shot);
            o.text = c.text;
            ops_.push_back(o);
            break;
        }
        case K::Background:
            ops_.push_back(op(Op::Kind::Background));
            break;
        case K::Foreground:
            ops_.push_back(op(Op::Kind::Foreground));
            break;
        case K::Quit:
            ops_.push_back(op(Op::Kind::Quit));
            break;
    }
}

void ScriptPlayer::fail(int status, std::string message) {
    failure_ = status;
    failureMessage_ = std::move(message);
    ended_ = true;
}

// Gives the touch point in design units. Without a node name it is the operation's own point;
// otherwise a missing scene or node ends the script with status 3. A negative jitter means the
// exact centre.
bool ScriptPlayer::resolve(Stage& stage, const Op& op, Point& design) {
    design = op.at;
    if (op.node.empty()) return true;
    Scene* scene = stage.scenes().running();
    Node* node = scene ? findScriptNode(*scene, op.node) : nullptr;
    if (!node) {
        fail(3, "script line " + std::to_string(op.line) + ": no node '" + op.node + "'");
        return false;
    }
    design = scriptPointOf(*node);
    if (op.jitter >= 0) design = jittered(design, op.jitter);
    return true;
}

// Returns true when a frame should run and false once the script is over or has failed. "tap 5 5"
// presses and returns true, releases and returns true on the second call, and returns false on the
// third if nothing follows.
bool ScriptPlayer::beforeFrame(Stage& stage) {
    while (!ended_) {
        if (ops_.empty()) {
            if (commands_.empty()) {
                ended_ = true;
                break;
            }
            expand(commands_.front());
            commands_.pop_front();
            // A command may expand to nothing, as "wait 0" does, so the queue is tested again.
            continue;
        }
        // Copied out, because the pop destroys the queued one.
        Op op = ops_.front();
        ops_.pop_front();
        switch (op.kind) {
            case Op::Kind::Frame:
                return true;
            case Op::Kind::Down:
            case Op::Kind::Move:
            case Op::Kind::Up: {
                Point design;
                if (!resolve(stage, op, design)) return false;
                // The input takes view coordinates, while scripts are in design units.
                Point view = stage.view() ? stage.view()->toView(design) : design;
                Phase phase = op.kind == Op::Kind::Down   ? Phase::Down
                              : op.kind == Op::Kind::Move ? Phase::Move
                                                          : Phase::Up;
                // A touch hook replaces the stage's input; the touch is not delivered twice.
                if (hooks_.touch) {
                    hooks_.touch(phase, view);
                    break;
                }
                if (phase == Phase::Down) stage.input().touchDown(view);
                if (phase == Phase::Move) stage.input().touchMove(view);
                if (phase == Phase::Up) stage.input().touchUp(view);
                break;
            }
            case Op::Kind::Key:
                stage.input().keyRelease(Key::Back);
                break;
            case Op::Kind::Native:
                if (hooks_.native) hooks_.native(op.text);
                break;
            case Op::Kind::Shot:
                // A failed capture is only logged and the script goes on, unlike a missing node.
                if (hooks_.shot && !hooks_.shot(op.text))
                    logf("script line %d: could not write %s", op.line, op.text.c_str());
                break;
            case Op::Kind::Background:
                if (hooks_.background) hooks_.background();
                break;
            case Op::Kind::Foreground:
                if (hooks_.foreground) hooks_.foreground();
                break;
            case Op::Kind::Quit:
                // What is left of the script is dropped, and the loop ends without asking for
                // another frame.
                ops_.clear();
                commands_.clear();
                ended_ = true;
                break;
        }
    }
    return false;
}

}  // namespace loom
