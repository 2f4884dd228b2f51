/*
 * Runs an application without a window and records what it traces. The constructor installs a
 * trace sink, has the factory build the application, ties the trace clock to its stage and
 * launches it; after that, game time moves as calls step the frame loop. Touches and keys go to
 * the stage's input, and the queries on logs and events parse the recorded JSON lines again on
 * each call.
 */
#include "platform/app/headless_driver.h"

#include <jansson.h>

#include <cmath>
#include <cstdio>
#include <mutex>

#include "platform/base/log.h"
#include "platform/base/trace.h"
#include "platform/core/node_search.h"

namespace loom {

struct HeadlessDriver::Capture {
    std::mutex mutex;
    std::vector<std::string> lines;
    FILE* file = nullptr;
};

namespace {

// The value of string field KEY of a trace line, or "" if it has none.
std::string field(const std::string& line, const char* key) {
    // The value belongs to OBJ, so it is copied before the reference is dropped. A line that is
    // not JSON also gives "".
    json_error_t err;
    json_t* obj = json_loads(line.c_str(), 0, &err);
    if (!obj) return {};
    const char* v = json_string_value(json_object_get(obj, key));
    std::string out = v ? v : "";
    json_decref(obj);
    return out;
}

}  // namespace

HeadlessDriver::HeadlessDriver(Context& context, Factory factory)
    : HeadlessDriver(context, std::move(factory), Options{}) {}

HeadlessDriver::HeadlessDriver(Context& context, Factory factory, Options options)
    : capture_(std::make_shared<Capture>()) {
    setLogEcho(options.echoLog);
    setLogVerbose(options.echoLog);
    if (!options.traceFile.empty()) {
        capture_->file = std::fopen(options.traceFile.c_str(), "w");
        if (!capture_->file) logf("cannot write the trace to %s", options.traceFile.c_str());
    }
    // Set before the factory runs, so what the application traces while being built is kept. The
    // sink holds its own share of the capture, and each line is flushed, so the file is current
    // even if the test aborts.
    trace::setSink([c = capture_](const std::string& line) {
        std::lock_guard lock(c->mutex);
        c->lines.push_back(line);
        if (c->file) {
            std::fputs(line.c_str(), c->file);
            std::fputc('\n', c->file);
            std::fflush(c->file);
        }
    });
    app_ = factory ? factory(context) : nullptr;
    if (!app_) {
        logLine("headless driver: the factory made no application");
        std::abort();
    }
    trace::setClock(app_->stage().clock());
    loop_ = std::make_unique<FrameLoop>(app_->stage());
    (void)app_->surfaceAttributes();
    app_->launchFinished();
}

HeadlessDriver::~HeadlessDriver() {
    // The loop refers to the application's stage, so it goes first. The sink is still in place
    // while the application is destroyed and is taken off before the file closes.
    loop_.reset();
    app_.reset();
    trace::setSink(nullptr);
    trace::setClock(nullptr);
    setLogEcho(true);
    setLogVerbose(false);
    if (capture_->file) std::fclose(capture_->file);
    capture_->file = nullptr;
}

void HeadlessDriver::frames(int n) {
    for (int i = 0; i < n && !loop_->finished(); ++i) loop_->step();
}

void HeadlessDriver::seconds(double s) {
    // A time under half a frame runs none: 0.01 s is 0.3 of a frame.
    frames(static_cast<int>(std::lround(s / kFrameSeconds)));
}

bool HeadlessDriver::until(const std::function<bool()>& pred, double maxSeconds) {
    long long limit = std::lround(maxSeconds / kFrameSeconds);
    for (long long i = 0; i <= limit; ++i) {
        if (pred()) return true;
        if (loop_->finished()) return false;
        loop_->step();
    }
    return pred();
}

void HeadlessDriver::touchDown(Point v) {
    stage().input().touchDown(v);
}
void HeadlessDriver::touchMove(Point v) {
    stage().input().touchMove(v);
}
void HeadlessDriver::touchUp(Point v) {
    stage().input().touchUp(v);
}

void HeadlessDriver::tap(Point v) {
    touchDown(v);
    // Without a frame between them, the down and the up would reach the game in the same frame.
    frames(1);
    touchUp(v);
    frames(1);
}

Point HeadlessDriver::viewPoint(Point design) const {
    Stage& st = app_->stage();
    if (View* v = st.view()) return v->toView(design);
    // With no view attached, a temporary one of the surface's size does the same mapping.
    return View("", st.surfaceSize()).toView(design);
}

void HeadlessDriver::keyRelease(Key key) {
    stage().input().keyRelease(key);
}
void HeadlessDriver::background() {
    stage().cancelTouch();
    app_->enteredBackground();
}
void HeadlessDriver::foreground() {
    app_->willEnterForeground();
}

Node* HeadlessDriver::find(std::string_view spec) {
    Scene* s = runningScene();
    return s ? findScriptNode(*s, spec) : nullptr;
}

std::vector<std::string> HeadlessDriver::traceLines() const {
    // The result is a copy, so callers scan it without holding the lock.
    std::lock_guard lock(capture_->mutex);
    return capture_->lines;
}

std::vector<std::string> HeadlessDriver::logLines() const {
    std::vector<std::string> out;
    for (const auto& line : traceLines())
        if (field(line, "ev") == "log") out.push_back(field(line, "text"));
    return out;
}

bool HeadlessDriver::logged(std::string_view text) const {
    for (const auto& l : logLines())
        if (l == text) return true;
    return false;
}

std::vector<std::string> HeadlessDriver::events(std::string_view ev) const {
    std::vector<std::string> out;
    for (const auto& line : traceLines())
        if (field(line, "ev") == ev) out.push_back(line);
    return out;
}

}  // namespace loom
