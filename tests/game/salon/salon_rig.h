#pragma once
// One salon booted headless on the virtual clock, as its first scene, with a real settings
// store and writable folder in a temporary folder and the trace read back. Its data files are
// either the fixture of salon_fixture.h (written for the animal into the temporary folder,
// in front of the real data files, which still give the pictures and sounds) or the real
// ones alone. Screen captures are served after the frame, as the runner serves them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/shell_test_rig.h"
#include "platform/app/application.h"
#include "platform/app/headless_driver.h"
#include "platform/base/geometry.h"
#include "salon/animal_table.h"
#include "salon/salon_scene.h"

namespace salontest {

using shelltest::Event;

enum class Data { Fixture, Real };

struct RigOptions {
    bool challenge = true;
    int styleNo = 1;
    int hairColour = 1;
    Data data = Data::Fixture;
    // Keys an earlier screen left ("BigBannerCross" true after the play-mode selection).
    bool bigBannerClosedBefore = true;
};

class SalonRig {
  public:
    SalonRig(const salon::AnimalTable& animal, RigOptions options = {});
    ~SalonRig();

    // Whether the real data files have this animal's salon (tests of real files skip if not).
    static bool realDataHas(const salon::AnimalTable& animal);

    loom::HeadlessDriver& driver() { return *driver_; }
    loom::SettingsStore& store();
    salon::SalonScene* salon();
    const std::string& folder() const { return folder_.path(); }
    double now();

    // Game time passes, frame by frame (captures are served in between).
    void wait(double seconds);
    void frames(int n);
    // Touch phases at design points; each is delivered with the next frame.
    void down(loom::Point p);
    void move(loom::Point p);
    void up(loom::Point p);
    void tap(loom::Point p);
    // Down at FROM, N moves at TO (alternating a unit either side, as a finger jitters), up.
    // Everything is delivered in one frame, then one more frame passes.
    void carry(loom::Point from, loom::Point to, int n);
    // Picks the current tool up at its button and makes N moves at TO without letting go.
    void holdAndMove(int tool, loom::Point to, int n);

    // Where a node is on the screen now.
    static loom::Point centre(const loom::Node* node);
    loom::Point toolAt(int i) { return centre(salon()->toolButton(i)); }
    loom::Point head();

    // Waits until tool I can be picked up (enabled, salon not busy); fails the test after MAX
    // seconds.
    void waitForTool(int i, double maxSeconds = 15);
    // Plays stage I (0..9, 11) to its end with the finger on the head, and lets its finishing
    // sequence run until the next tool is handed on. Returns the moves it took.
    int playStage(int i);
    // The whole treatment: stages 0-9, style STYLE and colour COLOUR from the grids, then the
    // colour bottle, up to the end of the treatment.
    void playTreatment(int style, int colour);
    // Taps grid item K (0..11) of the style or colour grid, turning the page first if needed.
    void chooseFromGrid(bool colourGrid, int k);
    // Closes the big banner as its cross would.
    void closeBigBanner();
    // After the end of the treatment: lets the ad-loading overlay run out, closes the banner
    // with its cross and waits for the salon's poll to notice (2 s).
    void closeAdAndBanner();

    std::vector<Event> events(const std::string& ev = "") const;
    // Effect files since FROM, in order.
    std::vector<std::string> effectsSince(double from) const;
    std::vector<std::string> messagesOut(double from = -1) const;
    int countEvents(const std::string& ev, double from = -1) const;
    bool logged(const std::string& text) const;
    // Whether the salon asked for the play-mode selection: the scene that runs a second later
    // (or, in a build without that screen, the scene map's refusal).
    bool wentToSelection();

  private:
    void serveCaptures();

    shelltest::TempFolder folder_;
    loom::Context context_;
    std::unique_ptr<loom::HeadlessDriver> driver_;
};

// Whether NEEDLES appear in HAYSTACK in this order (other items may lie between).
bool inOrder(const std::vector<std::string>& haystack, const std::vector<std::string>& needles);

}  // namespace salontest
