// The salon's layout at each moment of a visit: no button overlaps another (the salon's own
// fixed buttons included), the head box lies over the head, and what the salon shows or
// hides stays clear of the buttons.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "salon_fixture.h"

namespace salondata {
namespace {

using Boxes = std::vector<std::pair<std::string, loom::Rect>>;

// The buttons the salon itself puts on its layer along the bottom left.
Boxes fixedButtons() {
    struct Fixed {
        const char* name;
        const char* picture;
        float x, y;
    };
    const Fixed fixed[] = {{"home", "misc/home.png", 40, 40},
                           {"sound", "misc/soundOn.png", 120, 40},
                           {"camera", "misc/camera.png", 200, 40},
                           {"done", "misc/done.png", 280, 40}};
    Boxes out;
    for (const auto& f : fixed) {
        auto img = loom::loadPngFile((assetsDir() / f.picture).string());
        // A missing picture fails the test but only drops its own button, so the remaining ones
        // are still measured.
        if (!img) {
            ADD_FAILURE() << f.picture;
            continue;
        }
        // x and y are the button's centre, while a Rect starts at its lower left corner: a picture
        // 60 wide at x = 40 would span 10 to 70.
        out.push_back({f.name,
                       {f.x - img->width / 2.f, f.y - img->height / 2.f, float(img->width),
                        float(img->height)}});
    }
    return out;
}

void add(Boxes& boxes, const Loaded& f, const std::string& path) {
    // ASSERT_NE returns from this helper only. A missing node fails the test and is left out of
    // the list, and the caller goes on with the other boxes.
    ASSERT_NE(f[path], nullptr) << path;
    boxes.push_back({path, screenBox(*f[path])});
}

// Every pair but the salon's fixed buttons among themselves (those are the salon's).
void expectNoOverlap(const Boxes& boxes, const Boxes& fixed) {
    Boxes all = fixed;
    all.insert(all.end(), boxes.begin(), boxes.end());
    // The fixed boxes come first in the joined list, so j never starts below fixed.size(). With
    // four of them, i = 0 to 3 all start at j = 4, and i = 4 starts at j = 5; no pair is compared
    // twice.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = std::max(i + 1, fixed.size()); j < all.size(); ++j)
            EXPECT_FALSE(overlap(all[i].second, all[j].second))
                << all[i].first << " " << describe(all[i].second) << " overlaps " << all[j].first
                << " " << describe(all[j].second);
}

// Both ends count: 5 and 9 give btn5 to btn9. The promotion button joins every set, so it is
// tested against each group of tools.
Boxes toolSet(const Loaded& f, int first, int last) {
    Boxes b;
    for (int i = first; i <= last; ++i) add(b, f, "btn" + std::to_string(i));
    add(b, f, "apppromotionbtn");
    return b;
}

TEST(SalonLayout, NoButtonOverlapsAnotherAtAnyStageOfTheVisit) {
    const Boxes fixed = fixedButtons();
    for (const Animal& a : kAnimals) {
        SCOPED_TRACE(a.file);
        auto f = loadAnimalFile(a.file);
        (*f)["Pic"]->setVisible(true);
        (*f)["bar"]->setVisible(true);

        // Boxes are measured only after the animation has been stepped: 2.333 s is 70 steps of
        // 1/30 s. The same tree is kept for the whole visit, so each stage starts from where the
        // one before left the nodes, and the order of the plays matters.
        f->play("ButtonCome", 2.333);
        Boxes first = toolSet(*f, 0, 4);
        add(first, *f, "Pic");
        add(first, *f, "bar");
        expectNoOverlap(first, fixed);

        f->play("RemoveButton", 2.0);
        f->play("ButtonCome1", 2.5);
        expectNoOverlap(toolSet(*f, 5, 9), fixed);

        f->play("RemoveButton1", 2.0);
        f->play("ButtonCome2", 1.5);
        expectNoOverlap(toolSet(*f, 10, 11), fixed);

        // Stylegrid has to go first: the Colourgrid pass plays StyleGridOut, which starts from the
        // state the first pass leaves behind.
        for (const char* grid : {"Stylegrid", "Colourgrid"}) {
            SCOPED_TRACE(grid);
            f->play(grid == std::string("Stylegrid") ? "StyleGridCome" : "StyleGridOut", 2.3333);
            for (int page = 0; page < 2; ++page) {
                Boxes open = toolSet(*f, 10, 11);
                add(open, *f, "Pic");
                // Page 0 takes item0 to item5 and page 1 item6 to item11. Each page gets its own
                // list, so items of different pages are not compared with each other.
                for (int k = 0; k < 6; ++k)
                    add(open, *f, std::string(grid) + "/item" + std::to_string(6 * page + k));
                add(open, *f, std::string(grid) + "/girdbtn0");
                add(open, *f, std::string(grid) + "/girdbtn1");
                expectNoOverlap(open, fixed);
            }
        }
    }
}

TEST(SalonLayout, HeadBoxCoversTheHeadAndTheStarsShineThere) {
    struct Head {
        const char* file;
        const char* face;  // the face picture inside "Ch"
    };
    const Head heads[] = {{"SpaCat.csb", "Ch/MainBone/BodyupperBone/faceBone/head"},
                          {"Spagiraff.csb", "Ch/MainBone/BodyBone/faceBone/head"},
                          {"SpaLion.csb", "Ch/MainBone/faceBone/head"},
                          {"SpaTiger.csb", "Ch/MainBone/BodyBone/faceBone/head"}};
    for (const Head& h : heads) {
        SCOPED_TRACE(h.file);
        auto f = loadAnimalFile(h.file);
        ASSERT_NE((*f)[h.face], nullptr);
        const loom::Rect dummy = screenBox(*(*f)["dummy"]);
        const loom::Rect face = screenBox(*(*f)[h.face]);
        EXPECT_TRUE(dummy.contains(face.center())) << describe(dummy) << " " << describe(face);
        // Most of the face lies in the box, and the box lies on the screen.
        const float inX = std::min(dummy.maxX(), face.maxX()) - std::max(dummy.minX(), face.minX());
        const float inY = std::min(dummy.maxY(), face.maxY()) - std::max(dummy.minY(), face.minY());
        // With the face's centre inside the box both overlaps are positive, and their product is
        // the shared area. A face of 100 x 100 needs more than 7000 of its 10000 square units
        // covered.
        EXPECT_GT(inX * inY, 0.7f * face.size.width * face.size.height);
        EXPECT_TRUE(dummy.minX() >= 0 && dummy.maxX() <= 960 && dummy.minY() >= 0 &&
                    dummy.maxY() <= 640);
        // position() is in the parent's coordinates. It can be compared with a screen box because
        // loadAnimalFile places the root so that its coordinates match the screen's.
        EXPECT_TRUE(dummy.contains((*f)["ApplyStar"]->position()));
        EXPECT_FALSE((*f)["dummy"]->visible());
    }
}

}  // namespace
}  // namespace salondata
