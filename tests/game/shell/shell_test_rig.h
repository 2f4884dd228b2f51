#pragma once
// What the shell and overlay tests share: a game booted headless on the virtual clock with a
// real settings store in its own temporary folder, and the trace read back as events.

#include <gtest/gtest.h>
#include <jansson.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/headless_driver.h"
#include "platform/audio/audio_service.h"
#include "platform/files/file_locator.h"
#include "platform/files/user_folders.h"
#include "platform/store/settings_store.h"
#include "screens/load_ad.h"
#include "screens/screen_scene.h"
#include "services/ndk_helper.h"
#include "shell/app_delegate.h"

namespace shelltest {

// One trace line, with every field as text: strings as they are, true/false, numbers in
// their shortest form (integers without a point).
struct Event {
    double t = 0;
    std::string ev;
    std::string line;
    std::string get(const char* key) const {
        json_error_t err;
        json_t* obj = json_loads(line.c_str(), 0, &err);
        std::string out = "<absent>";
        if (json_t* v = obj ? json_object_get(obj, key) : nullptr) {
            if (json_is_string(v))
                out = json_string_value(v);
            else if (json_is_boolean(v))
                out = json_is_true(v) ? "true" : "false";
            else if (json_is_integer(v))
                out = std::to_string(json_integer_value(v));
            else if (json_is_real(v))
                out = std::to_string(json_real_value(v));
        }
        if (obj) json_decref(obj);
        return out;
    }
};

// The event of one trace line.
inline Event readEvent(const std::string& line) {
    Event e;
    e.line = line;
    e.ev = e.get("ev");
    e.t = std::atof(e.get("t").c_str());
    return e;
}

// An outgoing or incoming bridge message, taken apart.
struct Message {
    double t = 0;
    std::string dir;
    std::string name;
    bool hasParams = false;
    std::string params;  // compact JSON of "calling_method_params", "" when absent
};

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tuft-shell-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A screen that only hosts what a test puts on it.
class HostScreen : public loadAd {
  public:
    explicit HostScreen(GameContext& game) : loadAd(game) {}
    static std::shared_ptr<HostScreen> create(GameContext& game) {
        return std::make_shared<HostScreen>(game);
    }
};

// The game (its context and screens) with one HostScreen as the first scene, after the view
// and search paths of the game, instead of the launch sequence.
class HostApp : public AppDelegate {
  public:
    explicit HostApp(loom::Context& context, GameOptions options = {})
        : AppDelegate(context, loom::kDesignSize, {}, std::move(options)) {}
    bool launchFinished() override {
        stage().createView("test").setDesignSize(loom::kDesignSize);
        appendGameSearchPaths(game().files());
        stage().scenes().runFirst(makeScreenScene<HostScreen>(game(), "HostScreen"));
        return true;
    }
};

// The context of the game a driver runs (every rig's application is the game's).
inline GameContext& gameOf(loom::HeadlessDriver& driver) {
    return static_cast<AppDelegate&>(driver.app()).game();
}

// Sets a test run's fresh CONTEXT up before its game starts: the settings in "settings.db" in
// FOLDER (PREPARE runs on the store first: what an earlier run left), FOLDER as the writable
// folder, the built data files, no sound, and an opener that adds every link to URLS.
inline void setUpTestRun(loom::Context& context, const std::string& folder,
                         const std::function<void(loom::SettingsStore&)>& prepare,
                         std::shared_ptr<std::vector<std::string>> urls) {
    context.settings().open(folder + "/settings.db");
    if (prepare) prepare(context.settings());
    context.folders().setWritable(folder + "/");
    context.files().setAssetsRoot(TUFT_BINARY_DIR "/assets");
    context.audio().useSilent();
    context.setUrlOpener([urls = std::move(urls)](const std::string& url) {
        urls->push_back(url);
        return true;
    });
}

inline loom::HeadlessDriver::Factory appFactory() {
    return [](loom::Context& context) { return createApplication(context, loom::kDesignSize); };
}
inline loom::HeadlessDriver::Factory hostFactory(GameOptions options = {}) {
    return
        [options](loom::Context& context) { return std::make_unique<HostApp>(context, options); };
}

class Rig {
  public:
    // PREPARE runs on the store before the game starts (what an earlier run left).
    explicit Rig(loom::HeadlessDriver::Factory factory,
                 const std::function<void(loom::SettingsStore&)>& prepare = {}) {
        storePath_ = folder_.path() + "/settings.db";
        setUpTestRun(context_, folder_.path(), prepare, openedUrls_);
        driver_ = std::make_unique<loom::HeadlessDriver>(context_, std::move(factory));
    }
    // The game goes first, then its context (the store is closed), then the folder.
    ~Rig() { driver_.reset(); }

    loom::HeadlessDriver& driver() { return *driver_; }
    GameContext& game() { return gameOf(*driver_); }
    loom::Context& context() { return context_; }
    loom::SettingsStore& store() { return context_.settings(); }
    const std::string& storePath() const { return storePath_; }
    double now() { return driver_->stage().time(); }
    // What the system was asked to open, in order.
    const std::vector<std::string>& openedUrls() const { return *openedUrls_; }
    // Lets game time run until T seconds since launch (to the nearest frame).
    void runUntil(double t) { driver_->seconds(t - now()); }
    // Ends the run as the runner does, keeping the trace for reading.
    void finish() {
        events_ = events();
        driver_.reset();
    }

    std::vector<Event> events(const std::string& ev = "") const {
        if (!driver_) return filter(events_, ev);
        std::vector<Event> out;
        for (const std::string& line : driver_->traceLines()) out.push_back(readEvent(line));
        return filter(out, ev);
    }

    // "key=value" of every settings write, in order, optionally only those in [from, to].
    std::vector<std::string> settingWrites(double from = -1, double to = 1e9) const {
        std::vector<std::string> out;
        for (const Event& e : events("setting"))
            if (e.t >= from - 1e-6 && e.t <= to + 1e-6)
                out.push_back(e.get("key") + "=" + e.get("value"));
        return out;
    }

    std::vector<Message> messages(const std::string& dir = "out") const {
        std::vector<Message> out;
        for (const Event& e : events("native")) {
            if (e.get("dir") != dir) continue;
            Message m;
            m.t = e.t;
            m.dir = dir;
            json_error_t err;
            json_t* env = json_loads(e.get("json").c_str(), 0, &err);
            if (!env) continue;
            if (const char* n = json_string_value(json_object_get(env, "calling_method_name")))
                m.name = n;
            if (json_t* p = json_object_get(env, "calling_method_params")) {
                m.hasParams = true;
                char* text = json_dumps(p, JSON_COMPACT | JSON_SORT_KEYS);
                m.params = text ? text : "";
                std::free(text);
            }
            json_decref(env);
            out.push_back(m);
        }
        return out;
    }
    std::vector<std::string> messageNames(double from = -1) const {
        std::vector<std::string> out;
        for (const Message& m : messages())
            if (m.t >= from - 1e-6) out.push_back(m.name);
        return out;
    }

    // The layer of the running scene (the one screen layer every scene holds).
    template <class T>
    T* screen() {
        loom::Scene* s = driver_->runningScene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<T*>(s->children().front().get());
    }

    // A tap at a design point, through the view like a finger.
    void tap(loom::Point design) { driver_->tap(driver_->viewPoint(design)); }

  private:
    static std::vector<Event> filter(const std::vector<Event>& all, const std::string& ev) {
        if (ev.empty()) return all;
        std::vector<Event> out;
        for (const Event& e : all)
            if (e.ev == ev) out.push_back(e);
        return out;
    }

    TempFolder folder_;
    std::string storePath_;
    loom::Context context_;
    std::unique_ptr<loom::HeadlessDriver> driver_;
    std::vector<Event> events_;
    std::shared_ptr<std::vector<std::string>> openedUrls_ =
        std::make_shared<std::vector<std::string>>();
};

// Times in the trace are whole frames of 1/30 s; a frame's tolerance.
inline bool sameTime(double a, double b) {
    return std::fabs(a - b) < 1e-3;
}

}  // namespace shelltest
