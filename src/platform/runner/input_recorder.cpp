/*
 * Turns window events into script lines. Frames are only counted as they pass; the count becomes
 * one wait line just before the next event that is written, or at close. Events that change
 * nothing for a replay return early and write nothing.
 */
#include "platform/runner/input_recorder.h"

#include "platform/runner/script.h"

namespace loom {

InputRecorder::InputRecorder(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (file_) line("# recorded in the window; replay with: tuftalon --headless --script FILE");
}

InputRecorder::~InputRecorder() {
    close();
}

void InputRecorder::line(const std::string& text) {
    if (!file_) return;
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    // Kept on disk as it grows: a recording is worth most when the game was killed.
    std::fflush(file_);
}

void InputRecorder::flushWait() {
    // Events within the same frame follow each other with no wait between them.
    if (frames_ == 0) return;
    ScriptCommand wait;
    wait.kind = ScriptCommand::Kind::Wait;
    // 45 counted frames become a wait of 1.5 seconds.
    wait.seconds = static_cast<double>(frames_) / 30.0;
    line(formatScriptCommand(wait));
    frames_ = 0;
}

void InputRecorder::note(const WindowEvent& e, const Stage& stage) {
    using K = WindowEvent::Kind;
    ScriptCommand c;
    auto toDesign = [&](int x, int y) {
        Point view{float(x), float(y)};
        const View* v = const_cast<Stage&>(stage).view();
        // Without a view the window coordinates are written unchanged.
        return v ? v->toDesign(view) : view;
    };
    switch (e.kind) {
        case K::MouseDown:
            c.kind = ScriptCommand::Kind::Down;
            c.a = toDesign(e.x, e.y);
            down_ = true;
            break;
        case K::MouseMove:
            // Hovering is left out, and so is a drag whose press was not recorded.
            if (!e.pressed || !down_) return;
            c.kind = ScriptCommand::Kind::Move;
            c.a = toDesign(e.x, e.y);
            break;
        case K::MouseUp:
            if (!down_) return;
            c.kind = ScriptCommand::Kind::Up;
            c.a = toDesign(e.x, e.y);
            down_ = false;
            break;
        case K::KeyUp:
            c.kind = ScriptCommand::Kind::Back;
            break;
        case K::Minimized:
            // A repeated minimize writes nothing, so background and foreground lines alternate.
            if (backgrounded_) return;
            backgrounded_ = true;
            c.kind = ScriptCommand::Kind::Background;
            break;
        case K::Restored:
            if (!backgrounded_) return;
            backgrounded_ = false;
            c.kind = ScriptCommand::Kind::Foreground;
            break;
        case K::Resized:
        case K::RenderReset:
        case K::Quit:
            return;
    }
    // Ignored events have returned by now with the count untouched: 30 frames, a hover, then 15
    // more still give a single 1.5 second wait before the next touch.
    flushWait();
    line(formatScriptCommand(c));
}

void InputRecorder::close() {
    // A second call does nothing, so the destructor may follow an explicit close.
    if (!file_) return;
    // The frames after the last event are written too, so a replay runs on as long as the
    // recording did.
    flushWait();
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace loom
