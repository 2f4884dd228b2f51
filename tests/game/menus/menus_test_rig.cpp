/*
 * Boots the game headless, feeds it touches and turns its trace back into values a test can
 * compare. Input arrives as design points or node specs, is converted to view points and goes to
 * the driver, which runs the game on. The queries keep no state: they parse the driver's trace
 * lines afresh on each call, all through events(), and most filter by a start time, typically the
 * one a tap returned.
 */
#include "menus_test_rig.h"

#include <cstdlib>

#include "platform/app/application.h"
#include "platform/audio/audio_service.h"
#include "platform/files/file_locator.h"
#include "platform/files/user_folders.h"
#include "services/ndk_helper.h"
#include "shell/app_delegate.h"

namespace menustest {

Game::Game(const std::string& folder, const std::string& start,
           const std::function<void(loom::SettingsStore&)>& prepare) {
    // The context is filled, and PREPARE run on its store, before the driver boots the game on it.
    shelltest::setUpTestRun(context_, folder, prepare, openedUrls_);
    driver_ = std::make_unique<loom::HeadlessDriver>(context_, [start](loom::Context& context) {
        return createApplication(context, loom::kDesignSize, start);
    });
}

// The game goes first, then its context (the store is closed).
Game::~Game() {
    driver_.reset();
}

double Game::tap(loom::Point design) {
    if (design.x < 0 || design.x > 960 || design.y < 0 || design.y > 640) {
        ADD_FAILURE() << "no finger reaches (" << design.x << ", " << design.y << ")";
        return -1;
    }
    // Worked out before the tap, because running it moves the clock past the moment the finger
    // goes down.
    const double down = now() + loom::kFrameSeconds;
    driver_->tap(driver_->viewPoint(design));
    return down;
}

void Game::back() {
    driver_->keyRelease();
    driver_->frames(1);
}

void Game::down(loom::Point design) {
    driver_->touchDown(driver_->viewPoint(design));
    driver_->frames(1);
}

void Game::up(loom::Point design) {
    driver_->touchUp(driver_->viewPoint(design));
    driver_->frames(1);
}

loom::Point Game::centreOf(const std::string& spec) {
    loom::Node* node = driver_->find(spec);
    if (!node) {
        ADD_FAILURE() << "no node " << spec << " in " << runningScene();
        // A point off the screen, so that a tap at it fails too instead of hitting some other
        // control.
        return {-100, -100};
    }
    const loom::Point centre = node->boundingBox().center();
    // The box is in the parent's space, so the parent converts it; a node without a parent needs
    // no conversion.
    return node->parent() ? node->parent()->toWorldSpace(centre) : centre;
}

double Game::tapNode(const std::string& spec) {
    // Checked here so that a missing node is reported once, not again by centreOf() and by tap().
    if (!driver_->find(spec)) {
        ADD_FAILURE() << "no node " << spec << " in " << runningScene();
        return -1;
    }
    return tap(centreOf(spec));
}

std::vector<Event> Game::events(const std::string& ev) const {
    std::vector<Event> out;
    for (const std::string& line : driver_->traceLines()) {
        Event e = shelltest::readEvent(line);
        if (ev.empty() || e.ev == ev) out.push_back(e);
    }
    return out;
}

std::vector<std::string> Game::settingWrites(double from) const {
    std::vector<std::string> out;
    // The 1 ms margin absorbs rounding: with FROM at 2.0 an event at 1.9995 still counts, one at
    // 1.998 does not.
    for (const Event& e : events("setting"))
        if (e.t >= from - 1e-3) out.push_back(e.get("key") + "=" + e.get("value"));
    return out;
}

std::vector<std::pair<double, std::string>> Game::messages(double from) const {
    std::vector<std::pair<double, std::string>> out;
    for (const Event& e : events("native")) {
        if (e.get("dir") != "out" || e.t < from - 1e-3) continue;
        const std::string json = e.get("json");
        json_error_t err;
        json_t* env = json_loads(json.c_str(), 0, &err);
        if (!env) continue;
        // The name belongs to the parsed JSON, so it is copied into the result before json_decref
        // frees it. Text that does not parse, or has no such name, is skipped.
        if (const char* n = json_string_value(json_object_get(env, "calling_method_name")))
            out.emplace_back(e.t, n);
        json_decref(env);
    }
    return out;
}

double Game::sceneTime(const std::string& name, double from) const {
    for (const Event& e : events("scene"))
        if (e.t >= from - 1e-3 && e.get("name") == name) return e.t;
    return -1;
}

std::string Game::runningScene() {
    loom::Scene* s = driver_->runningScene();
    return s ? s->name() : "<none>";
}

std::vector<std::string> Game::effects(double from) const {
    std::vector<std::string> out;
    for (const Event& e : events("effect"))
        if (e.t >= from - 1e-3) out.push_back(e.get("file"));
    return out;
}

}  // namespace menustest
