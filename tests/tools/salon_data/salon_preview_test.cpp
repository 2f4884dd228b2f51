// Pictures of each salon at the moments of a visit, for people to look at. Not part of the
// checks: run with --gtest_also_run_disabled_tests and TUFT_SALON_PREVIEW=DIR.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/draw_tree.h"
#include "platform/core/sprite.h"
#include "platform/image/png_encoder.h"
#include "platform/render/software_renderer.h"
#include "salon_fixture.h"

namespace salondata {
namespace {

// Draws the tree with a fresh renderer and writes the frame to path. ASSERT_TRUE in a helper
// leaves only the helper, so a picture that fails to encode marks the test failed while the caller
// goes on to the next one.
void shoot(loom::Node& screen, const std::string& path) {
    loom::DrawList list;
    loom::drawTree(screen, list);
    loom::SoftwareRenderer renderer;
    renderer.draw(list);
    const loom::Image frame = renderer.readFrame();
    // rows holds a bare pointer into frame, so frame has to stay alive until encodePng is done.
    loom::PixelRows rows{frame.width, frame.height, frame.pixels.data(), 0, true, false};
    auto png = loom::encodePng(rows);
    ASSERT_TRUE(png.has_value());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // picture is complete on disk when shoot returns. The folder must exist beforehand, since a
    // stream does not create one.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
}

TEST(SalonPreview, DISABLED_WritesPicturesOfEachStage) {
    const char* dir = std::getenv("TUFT_SALON_PREVIEW");
    ASSERT_NE(dir, nullptr) << "set TUFT_SALON_PREVIEW to a folder";
    for (const Animal& a : kAnimals) {
        // Loaded anew for each animal, then carried through all the stages below. Every picture
        // builds on the state the earlier plays left behind, so the steps cannot be reordered or
        // dropped one by one.
        auto f = loadAnimalFile(a.file);
        auto screen = std::make_shared<loom::Node>();
        screen->add(f->root);
        // The salon's own buttons, where it puts them.
        const std::pair<const char*, float> fixed[] = {{"misc/home.png", 40},
                                                       {"misc/soundOn.png", 120},
                                                       {"misc/camera.png", 200},
                                                       {"misc/done.png", 280}};
        for (const auto& [picture, x] : fixed) {
            auto s = std::make_shared<loom::Sprite>();
            s->setImage(loom::loadPngFile((assetsDir() / picture).string()));
            s->setAnchor({0.5f, 0.5f});
            s->setPosition(x, 40);
            screen->add(s, 1);
        }
        (*f)["Pic"]->setVisible(true);
        (*f)["bar"]->setVisible(true);
        (*f)["bar/inner"]->setScaleX(0.6f);
        const std::string base = std::string(dir) + "/" + a.file;
        f->play("ButtonCome", 2.4);
        shoot(*screen, base + "-1-tools.png");
        // The tools as the finger holds them over the head, pouring.
        const struct {
            // The number picks the node: tool 3 is "btn3", moved to (700, 420) without a turn.
            // Each tool listed needs a "drop" child, because the loop below shows it.
            int tool;
            float x, y, rotation;
        } held[] = {{0, 330, 480, -28}, {1, 520, 470, 93}, {3, 700, 420, 0}, {4, 330, 250, 0}};
        // Filled in the order of held, not by tool number: homes[2] is the place of btn3.
        std::vector<loom::Point> homes;
        for (const auto& h : held) {
            auto* b = (*f)["btn" + std::to_string(h.tool)];
            homes.push_back(b->position());
            b->setPosition(h.x, h.y);
            b->setRotation(h.rotation);
            (*f)["btn" + std::to_string(h.tool) + "/drop"]->setVisible(true);
        }
        shoot(*screen, base + "-1-pouring.png");
        // Places, turns and drops are put back by hand, so that the bar leaves from its resting
        // state in RemoveButton and no drop shows in later pictures.
        for (size_t i = 0; i < homes.size(); ++i) {
            auto* b = (*f)["btn" + std::to_string(held[i].tool)];
            b->setPosition(homes[i].x, homes[i].y);
            b->setRotation(0);
            (*f)["btn" + std::to_string(held[i].tool) + "/drop"]->setVisible(false);
        }
        f->play("RemoveButton", 2.0);
        f->play("ButtonCome1", 2.5);
        // The scissors' show has its own name in each animal's file; the other two names are
        // shared.
        const std::pair<std::string, const char*> shows[] = {
            {"HandShowerWorking", "-2-handshower.png"},
            {a.scissorShow, "-2-scissors.png"},
            {"StarnerWorking", "-2-straightener.png"}};
        for (const auto& [show, name] : shows) {
            // Played once, not looped. The picture is taken one second in, with the show under
            // way, and the five seconds after it let the show run on before the next animation
            // starts.
            f->timeline->play(show, false);
            f->wait(1.0);
            shoot(*screen, base + name);
            f->wait(5.0);
        }
        f->play("RemoveButton1", 2.0);
        f->play("ButtonCome2", 1.5);
        f->play("StyleGridCome", 1.0);
        shoot(*screen, base + "-3-stylegrid.png");
        // The same animation that takes the style grid away brings the colour grid in, so the
        // picture after it is of the colours. ColourGridOut then clears both and leaves the bottle
        // in view.
        f->play("StyleGridOut", 2.4);
        shoot(*screen, base + "-4-colourgrid.png");
        f->play("ColourGridOut", 2.4);
        shoot(*screen, base + "-5-bottle.png");
        (*f)["btn11"]->setPosition(560, 420);
        (*f)["btn11/drop"]->setVisible(true);
        shoot(*screen, base + "-5-spraying.png");

        // A new frame for each animal starts out of reach, and "snap" brings it in over the
        // finished salon.
        Loaded frame("snapShot.csb");
        screen->add(frame.root, 3);
        frame.play("snap", 1.0);
        shoot(*screen, base + "-6-photo.png");
    }
}

}  // namespace
}  // namespace salondata
