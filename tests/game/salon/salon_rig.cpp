/*
 * Boots one salon on a headless driver and lets a test play it by touch. The constructor fills the
 * settings store and the file search paths before it makes the driver, because the app made there
 * starts straight in the salon. Touches are given in design points, turned into view points and
 * delivered as frames run, so the larger helpers are built from the smaller: a stage is a wait, a
 * press, many moves and a release, and a treatment is a row of stages. What happened is read back
 * from the driver's trace and log and from the store.
 */
#include "game/salon/salon_rig.h"

#include <algorithm>
#include <cstdlib>

#include "game/salon/salon_fixture.h"
#include "platform/audio/audio_service.h"
#include "platform/base/game_thread_queue.h"
#include "platform/capture/screen_capture.h"
#include "platform/core/node_search.h"
#include "platform/core/stage.h"
#include "platform/files/file_locator.h"
#include "platform/files/user_folders.h"
#include "platform/image/capture_writer.h"
#include "platform/render/software_renderer.h"
#include "platform/scenefile/scene_cache.h"
#include "platform/store/settings_store.h"
#include "salon/salon_nodes.h"
#include "services/ndk_helper.h"
#include "services/settings_keys.h"
#include "shell/app_delegate.h"
#include "shell/scene_map.h"

namespace salontest {
namespace {

const char* const kGameFolders[] = {"Armatures", "misc", "scenes", "sounds", "promotion"};

std::string realAssets() {
    return TUFT_BINARY_DIR "/assets";
}

// The game with the salon as the first scene, and the view of the game.
class SalonApp : public AppDelegate {
  public:
    SalonApp(loom::Context& context, std::string className)
        : AppDelegate(context), className_(std::move(className)) {}
    // Replaces the game's own launch, so no earlier screen runs. The view gets its design size
    // before the scene is made, and the class name has to be one that createSceneByName knows.
    bool launchFinished() override {
        stage().createView("test").setDesignSize(loom::kDesignSize);
        stage().scenes().runFirst(game().createSceneByName(className_));
        return true;
    }

  private:
    std::string className_;
};

}  // namespace

bool SalonRig::realDataHas(const salon::AnimalTable& animal) {
    for (const char* sub : {"", "/Armatures", "/scenes"})
        if (std::filesystem::exists(realAssets() + sub + "/" + animal.animalFile)) return true;
    return false;
}

SalonRig::SalonRig(const salon::AnimalTable& animal, RigOptions options) {
    auto& store = context_.settings();
    // The store has to be open before the values below are set, and they have to be in place
    // before the salon starts, as they stand for the choices of earlier screens.
    store.open(folder_.path() + "/settings.db");
    store.setBool(keys::ModeSelection, options.challenge);
    store.setInt(keys::StyleNo, options.styleNo);
    store.setInt(keys::HairColour, options.hairColour);
    store.setBool(keys::BigBannerCross, options.bigBannerClosedBefore);
    context_.folders().setWritable(folder_.path() + "/");

    auto& files = context_.files();
    if (options.data == Data::Fixture) {
        const std::string dir = folder_.path() + "/fixture";
        std::filesystem::create_directories(dir);
        writeAnimalFixture(animal, dir);
        // The fixture folder is the root and the real assets are appended behind it, so a name
        // present in both is found in the fixture first. The real folders are given as full paths
        // here, since a relative one would be taken from the fixture root.
        files.setAssetsRoot(dir);
        files.appendSearchPath(realAssets());
        for (const char* sub : kGameFolders) files.appendSearchPath(realAssets() + "/" + sub);
    } else {
        files.setAssetsRoot(realAssets());
        for (const char* sub : kGameFolders) files.appendSearchPath(sub);
    }
    context_.audio().useSilent();
    context_.audio().setResolver([&files](std::string_view name) { return files.fullPath(name); });
    // Reports success without opening anything, so a tapped link can't start a browser during a
    // test.
    context_.setUrlOpener([](const std::string&) { return true; });

    const std::string className = animal.className;
    loom::HeadlessDriver::Options driverOptions;
    driverOptions.echoLog = std::getenv("SALON_TEST_LOG") != nullptr;  // for a person debugging
    // The class name is captured by value, so the factory doesn't depend on this constructor's
    // local variable.
    driver_ = std::make_unique<loom::HeadlessDriver>(
        context_,
        [className](loom::Context& context) {
            return std::make_unique<SalonApp>(context, className);
        },
        driverOptions);
    driver_->loop().addAfterFrame([this] { serveCaptures(); });
}

// The game goes first, then its context (the store is closed), then the folder.
SalonRig::~SalonRig() {
    driver_.reset();
}

loom::SettingsStore& SalonRig::store() {
    return context_.settings();
}

// Gives null when no scene runs, when the scene is empty or when its first child is no SalonScene,
// as after the way out. Helpers such as head() and toolAt() use the result unchecked and need the
// salon to be running.
salon::SalonScene* SalonRig::salon() {
    loom::Scene* s = driver_->runningScene();
    if (!s || s->children().empty()) return nullptr;
    return dynamic_cast<salon::SalonScene*>(s->children().front().get());
}

double SalonRig::now() {
    return driver_->stage().time();
}

// As the runner does: the frame just made is drawn, written, and the call-back comes on the
// game thread with the next frame.
void SalonRig::serveCaptures() {
    auto requests = context_.capture().takeRequests();
    // Drawing in software is done just for frames with a request waiting; one picture then serves
    // all requests of that frame.
    if (requests.empty()) return;
    loom::DrawList list;
    driver_->stage().draw(list);
    loom::SoftwareRenderer renderer;
    renderer.draw(list);
    const loom::Image pixels = renderer.readFrame();
    for (auto& request : requests) {
        const bool ok = loom::writeImagePng(pixels, request.path);
        // The request is copied into the call-back, because the loop's own one is gone by the time
        // the game thread runs it.
        context_.gameThread().post([request, ok] { loom::ScreenCapture::finish(request, ok); });
    }
}

void SalonRig::wait(double seconds) {
    driver_->seconds(seconds);
}

void SalonRig::frames(int n) {
    driver_->frames(n);
}

void SalonRig::down(loom::Point p) {
    driver_->touchDown(driver_->viewPoint(p));
}

void SalonRig::move(loom::Point p) {
    driver_->touchMove(driver_->viewPoint(p));
}

void SalonRig::up(loom::Point p) {
    driver_->touchUp(driver_->viewPoint(p));
}

void SalonRig::tap(loom::Point p) {
    down(p);
    // Without this frame, press and release would reach the game in the same one.
    frames(1);
    up(p);
    frames(1);
}

void SalonRig::carry(loom::Point from, loom::Point to, int n) {
    down(from);
    // The point changes with every move, because a finger that stays put may count as not moving:
    // for x 480 it goes 479, 481, 479 and so on.
    for (int k = 0; k < n; ++k) move({to.x + (k % 2 ? 1.f : -1.f), to.y});
    up(to);
    frames(2);
}

// Leaves the finger down on purpose, so a test can look at the tool while it is held; the caller
// has to call up() itself.
void SalonRig::holdAndMove(int tool, loom::Point to, int n) {
    down(toolAt(tool));
    frames(1);
    for (int k = 0; k < n; ++k) move({to.x + (k % 2 ? 1.f : -1.f), to.y});
    frames(1);
}

loom::Point SalonRig::centre(const loom::Node* node) {
    return salon::worldBox(node).center();
}

loom::Point SalonRig::head() {
    return centre(salon()->animalRoot()->child("dummy"));
}

void SalonRig::waitForTool(int i, double maxSeconds) {
    // Being enabled is not enough: while the salon is busy with a finishing sequence, a press
    // would come too early.
    const bool came =
        driver_->until([&] { return salon()->toolEnabled(i) && !salon()->busy(); }, maxSeconds);
    ASSERT_TRUE(came) << "tool " << i << " was not handed on within " << maxSeconds << " s";
}

// Returns one frame after the finger is lifted and doesn't wait for the finishing sequence; the
// waitForTool at the start of the next stage does that.
int SalonRig::playStage(int i) {
    waitForTool(i);
    salon::SalonScene* s = salon();
    down(toolAt(i));
    frames(1);
    int moves = 0;
    const loom::Point h = head();
    // One move a frame, so that the trace shows each step; a stage takes at most 1,000 or so.
    while (s->toolHeld(i) && moves < 3000) {
        move({h.x + (moves % 2 ? 1.f : -1.f), h.y});
        frames(1);
        ++moves;
    }
    up(h);
    frames(1);
    return moves;
}

// STYLE and COLOUR count from 1 and the grid items from 0: style 9 is item 8, which lies on the
// second page. Tool 10 is tapped and not held, as it opens the style grid.
void SalonRig::playTreatment(int style, int colour) {
    for (int i = 0; i <= 9; ++i) playStage(i);
    waitForTool(10);
    tap(toolAt(10));
    wait(1.2);
    chooseFromGrid(false, style - 1);
    wait(3.5);
    chooseFromGrid(true, colour - 1);
    playStage(11);
    // The finishing sequence of the colour bottle ends the treatment 2.5 s after its finish.
    wait(2.6);
}

void SalonRig::chooseFromGrid(bool colourGrid, int k) {
    loom::Node* grid = salon()->animalRoot()->child(colourGrid ? "Colourgrid" : "Stylegrid");
    ASSERT_NE(grid, nullptr);
    loom::Node* item = grid->child("item" + std::to_string(k));
    ASSERT_NE(item, nullptr);
    // An item on the other page is hidden, and the button to press depends on the half it belongs
    // to: item 8 needs "girdbtn0", item 2 needs "girdbtn1".
    if (!item->visible()) {
        tap(centre(grid->child(k >= 6 ? "girdbtn0" : "girdbtn1")));
        ASSERT_TRUE(item->visible()) << "the page of item " << k << " did not come";
    }
    tap(centre(item));
}

void SalonRig::closeBigBanner() {
    // Sets the stored key alone; a banner node on the screen is not touched.
    store().setBool(keys::BigBannerCross, true);
}

void SalonRig::closeAdAndBanner() {
    // The overlay runs out at 6.2 s; the banner sees it at its next poll, 8.0 s after it came.
    wait(8.5);
    loom::Node* cross =
        loom::findScriptNode(*driver_->runningScene(), "promotion/BigBannerland.csb:cross");
    if (cross)
        tap(centre(cross));
    else
        closeBigBanner();
    EXPECT_TRUE(store().getBool(keys::BigBannerCross)) << "the big banner did not close";
    wait(2.1);
}

std::vector<Event> SalonRig::events(const std::string& ev) const {
    std::vector<Event> out;
    for (const std::string& line : driver_->traceLines()) {
        Event e = shelltest::readEvent(line);
        if (ev.empty() || e.ev == ev) out.push_back(e);
    }
    return out;
}

std::vector<std::string> SalonRig::effectsSince(double from) const {
    std::vector<std::string> out;
    // The small tolerance keeps an event stamped at FROM itself, even if its time was rounded
    // slightly down when written to the trace.
    for (const Event& e : events("effect"))
        if (e.t >= from - 1e-6) out.push_back(e.get("file"));
    return out;
}

std::vector<std::string> SalonRig::messagesOut(double from) const {
    std::vector<std::string> out;
    for (const Event& e : events("native")) {
        if (e.t < from - 1e-6 || e.get("dir") != "out") continue;
        const std::string json = e.get("json");
        // The name is cut out of the text without parsing the JSON: it runs from this tag to the
        // next quote, so "calling_method_name":"savePhoto" gives savePhoto. A space after the
        // colon would hide the message.
        const std::string tag = "\"calling_method_name\":\"";
        const size_t at = json.find(tag);
        if (at == std::string::npos) continue;
        const size_t start = at + tag.size();
        out.push_back(json.substr(start, json.find('"', start) - start));
    }
    return out;
}

int SalonRig::countEvents(const std::string& ev, double from) const {
    int n = 0;
    for (const Event& e : events(ev))
        if (e.t >= from - 1e-6) ++n;
    return n;
}

bool SalonRig::logged(const std::string& text) const {
    return driver_->logged(text);
}

// Lets a second pass before looking, so it moves the game on and should be called once the way out
// has been taken.
bool SalonRig::wentToSelection() {
    wait(1.0);
    if (isKnownScreen("GamePlaySceneSelection"))
        return driver_->runningScene()->name() == "GamePlaySceneSelection";
    return logged("no screen is called \"GamePlaySceneSelection\"");
}

bool inOrder(const std::vector<std::string>& haystack, const std::vector<std::string>& needles) {
    auto at = haystack.begin();
    for (const std::string& n : needles) {
        at = std::find(at, haystack.end(), n);
        if (at == haystack.end()) return false;
        // Steps past the match, so one item can't serve two needles: "a", "a" is not found in "a",
        // "b" but is in "a", "b", "a". An empty list of needles is in order.
        ++at;
    }
    return true;
}

}  // namespace salontest
