// The promises the salon's code relies on, played through each animal file's timeline the
// way a visit plays it: what is out of reach until brought in, where the buttons stand when
// the salon records their homes, and that no highlight or show touches a tool the finger
// may be holding.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "salon_fixture.h"

namespace salondata {
namespace {

std::string btn(int i) {
    return "btn" + std::to_string(i);
}

std::vector<std::string> gridParts() {
    std::vector<std::string> parts;
    for (const char* grid : {"Stylegrid", "Colourgrid"}) {
        parts.push_back(std::string(grid) + "/girdbtn0");
        parts.push_back(std::string(grid) + "/girdbtn1");
        for (int k = 0; k < 12; ++k)
            parts.push_back(std::string(grid) + "/item" + std::to_string(k));
    }
    return parts;
}

void expectOutOfReach(const Loaded& f, const std::vector<std::string>& paths) {
    for (const auto& p : paths) {
        ASSERT_NE(f[p], nullptr) << p;
        EXPECT_FALSE(inReach(*f[p])) << p << " at " << describe(screenBox(*f[p]));
    }
}

void expectInReach(const Loaded& f, const std::vector<std::string>& paths) {
    for (const auto& p : paths) {
        ASSERT_NE(f[p], nullptr) << p;
        const loom::Rect b = screenBox(*f[p]);
        EXPECT_TRUE(b.minX() >= 0 && b.maxX() <= 960 && b.minY() >= 0 && b.maxY() <= 640 &&
                    !b.empty())
            << p << " at " << describe(b);
    }
}

std::vector<std::string> buttons(int first, int last) {
    std::vector<std::string> v;
    for (int i = first; i <= last; ++i) v.push_back(btn(i));
    return v;
}

std::vector<loom::Point> positions(const Loaded& f, int first, int last) {
    std::vector<loom::Point> v;
    for (int i = first; i <= last; ++i) v.push_back(f[btn(i)]->position());
    return v;
}

// The tool bar's story, timed as the salon times it.
TEST(SalonTimeline, ToolBarBringsEachSetInBeforeItsHomesAreRecorded) {
    for (const Animal& a : kAnimals) {
        SCOPED_TRACE(a.file);
        auto f = loadAnimalFile(a.file);
        auto all = buttons(0, 11);
        auto grid = gridParts();
        all.insert(all.end(), grid.begin(), grid.end());
        expectOutOfReach(*f, all);
        EXPECT_FALSE(f->root->findPath("bar")->visible());
        EXPECT_FALSE(f->root->findPath("Pic")->visible());
        for (int i : {0, 1, 3, 4, 7, 11}) EXPECT_FALSE((*f)[btn(i) + "/drop"]->visible()) << i;

        f->play("ButtonCome", 2.333);
        expectInReach(*f, buttons(0, 4));
        expectOutOfReach(*f, buttons(5, 11));
        const auto homes = positions(*f, 0, 4);
        f->wait(2.0);  // nothing moves after the homes are taken
        EXPECT_EQ(positions(*f, 0, 4), homes);

        f->play("RemoveButton", 2.0);
        expectOutOfReach(*f, buttons(0, 4));
        f->play("ButtonCome1", 2.5);
        expectInReach(*f, buttons(5, 9));
        expectOutOfReach(*f, buttons(10, 11));
        const auto homes1 = positions(*f, 5, 9);
        f->wait(2.0);
        EXPECT_EQ(positions(*f, 5, 9), homes1);

        f->play("RemoveButton1", 2.0);
        expectOutOfReach(*f, buttons(0, 9));
        f->play("ButtonCome2", 1.5);
        expectInReach(*f, buttons(10, 11));
        // The bottle's home is fixed in the game: it must arrive exactly there.
        EXPECT_NEAR((*f)["btn11"]->position().x, 528.93f, 0.01f);
        EXPECT_NEAR((*f)["btn11"]->position().y, 134.58f, 0.01f);
        expectOutOfReach(*f, grid);
    }
}

TEST(SalonTimeline, GridsComeAndGoAndTheAnimalReturnsUnderTheHeadBox) {
    for (const Animal& a : kAnimals) {
        SCOPED_TRACE(a.file);
        auto f = loadAnimalFile(a.file);
        const loom::Point chAt = (*f)["Ch"]->position();
        const float chScale = (*f)["Ch"]->scale();
        std::vector<std::string> style, colour;
        for (const auto& p : gridParts()) (p.rfind("Style", 0) == 0 ? style : colour).push_back(p);
        auto firstPage = [](std::vector<std::string> parts) {
            std::vector<std::string> v;
            for (const auto& p : parts)
                if (p.find("item") == std::string::npos ||
                    std::stoi(p.substr(p.find("item") + 4)) < 6)
                    v.push_back(p);
            return v;
        };

        // The stars shine when a style is picked: they keep their place on the head.
        auto starsOnHead = [&] { return (*f)["Ch"]->toNodeSpace((*f)["ApplyStar"]->position()); };
        const loom::Point stars = starsOnHead();

        f->play("StyleGridCome", 1.0);
        expectInReach(*f, firstPage(style));
        EXPECT_NEAR(starsOnHead().x, stars.x, 0.5f);
        EXPECT_NEAR(starsOnHead().y, stars.y, 0.5f);
        expectOutOfReach(*f, colour);
        f->play("StyleGridOut", 2.3333);
        expectOutOfReach(*f, style);
        expectInReach(*f, firstPage(colour));
        f->play("ColourGridOut", 2.3333);
        expectOutOfReach(*f, style);
        expectOutOfReach(*f, colour);
        EXPECT_EQ((*f)["Ch"]->position(), chAt);
        EXPECT_EQ((*f)["Ch"]->scale(), chScale);
        EXPECT_NEAR(starsOnHead().x, stars.x, 0.5f);
        EXPECT_NEAR(starsOnHead().y, stars.y, 0.5f);
    }
}

TEST(SalonTimeline, SecondGridPageStartsHiddenOnTheFirstPagesPlaces) {
    auto f = loadAnimalFile("SpaCat.csb");
    for (const char* grid : {"Stylegrid", "Colourgrid"}) {
        for (int k = 0; k < 6; ++k) {
            const auto* first = (*f)[std::string(grid) + "/item" + std::to_string(k)];
            const auto* second = (*f)[std::string(grid) + "/item" + std::to_string(k + 6)];
            EXPECT_TRUE(first->visible()) << grid << k;
            EXPECT_FALSE(second->visible()) << grid << k + 6;
            EXPECT_EQ(first->position(), second->position()) << grid << k;
        }
    }
}

// What a node shows, as far as a timeline can change it.
struct Look {
    std::string path;
    loom::Point position;
    float scaleX, scaleY, rotation;
    int opacity;
    bool visible;
    bool operator==(const Look&) const = default;
};

void collect(const loom::Node& n, const std::string& path, std::vector<Look>& out) {
    out.push_back(
        {path, n.position(), n.scaleX(), n.scaleY(), n.rotation(), n.opacity(), n.visible()});
    for (const auto& c : n.children()) collect(*c, path + "/" + c->name(), out);
}

std::vector<Look> looks(const Loaded& f) {
    std::vector<Look> out;
    collect(*f.root, "", out);
    return out;
}

// While a tool is held the salon plays "btnEmpty" of that tool once, and before that the
// tool's highlight looped; later highlights run while other tools rest at home. A highlight
// hops its own button clearly (a fifth bigger at least), lights the glow behind it, and
// only after a few idle seconds brings in the hint hand; a loop ends where it began, and
// "btnEmpty" puts it all at rest. It changes nothing else: the finger and the salon own
// positions, turns and the layers the tools fade. The one exception is the rollers'
// highlight, which the salon starts when the growth spray is done: it leaves the character's
// hair grown long (salon_hair_stages.cpp).
bool isGrownLook(const std::string& path) {
    for (const char* leaf : {"/grownHair", "/maneGrown"})
        if (path.size() > std::strlen(leaf) &&
            path.compare(path.size() - std::strlen(leaf), std::string::npos, leaf) == 0)
            return true;
    return false;
}

TEST(SalonTimeline, HighlightsHopGlowAndHintThenRestWhenTheToolIsTaken) {
    for (const Animal& a : kAnimals) {
        SCOPED_TRACE(a.file);
        auto f = loadAnimalFile(a.file);
        f->play("ButtonCome", 2.5);
        loom::Node* hand = (*f)["hintHand"];
        ASSERT_NE(hand, nullptr);
        for (int t = 0; t < 12; ++t) {
            for (int i = 0; i < 12; ++i) {
                (*f)[btn(i)]->setPosition(300 + i, 400 - i);  // held by a finger, somewhere
                (*f)[btn(i)]->setRotation(i == 0 ? -28 : i == 1 ? 93 : 0);
            }
            (*f)["Ch"]->setPosition(111, 222);  // as if the game had moved it
            const std::vector<Look> before = looks(*f);
            loom::Node* button = (*f)[btn(t)];
            loom::Node* glow = (*f)[btn(t) + "/glow"];
            ASSERT_NE(glow, nullptr);
            const float rest = button->scale();
            EXPECT_EQ(glow->opacity(), 0) << t;
            EXPECT_EQ(hand->opacity(), 0) << t;

            const std::string ani = "btnAni" + std::to_string(t);
            const double loop = f->timeline->animationSeconds(ani);
            EXPECT_GE(loop, 4.0) << ani << ": room for the hand after a few idle seconds";
            ASSERT_TRUE(f->timeline->play(ani, true));
            float biggest = 0;
            int brightest = 0;
            double handFirstSeen = -1;
            for (int step = 1; step <= static_cast<int>(loop * 30 + 0.5); ++step) {
                f->wait(1.0 / 30);
                biggest = std::max(biggest, button->scale());
                brightest = std::max(brightest, static_cast<int>(glow->opacity()));
                if (handFirstSeen < 0 && hand->opacity() > 0) handFirstSeen = step / 30.0;
            }
            EXPECT_GT(biggest, rest * 1.2f) << ani << " hops";
            EXPECT_GT(brightest, 200) << ani << " glows";
            EXPECT_GE(handFirstSeen, 2.5) << ani << ": the hand waits a few seconds";
            EXPECT_NEAR(button->scale(), rest, 1e-4) << ani << " ends where it began";
            EXPECT_EQ(glow->opacity(), 0) << ani;
            EXPECT_EQ(hand->opacity(), 0) << ani;
            if (t != 10) {
                f->play(ani, 3.5, true);  // taken while the hand shows
                f->play("btnEmpty" + std::to_string(t), 0.2);
            }
            EXPECT_NEAR(button->scale(), rest, 1e-4);
            button->setScale(rest);  // float noise of the hops aside, nothing else changed
            const std::vector<Look> after = looks(*f);
            ASSERT_EQ(after.size(), before.size());
            for (size_t k = 0; k < after.size(); ++k) {
                if (t == 8 && isGrownLook(after[k].path)) {
                    EXPECT_EQ(after[k].opacity, 255) << after[k].path << " grown";
                    continue;
                }
                EXPECT_TRUE(after[k] == before[k]) << ani << " changed " << after[k].path;
            }
        }
    }
}

// The shows run from the moment the tool touches the head: the hand shower and the
// scissors work over the head, the straightener over the curls, and the hand shower and the
// straightener then fly home by themselves (the salon does not send them).
TEST(SalonTimeline, ShowsWorkOverTheHeadAndLeaveTheirToolsAtHome) {
    for (const Animal& a : kAnimals) {
        SCOPED_TRACE(a.file);
        auto f = loadAnimalFile(a.file);
        f->play("ButtonCome1", 2.5);
        const auto homes = positions(*f, 5, 9);

        struct Show {
            std::string name;
            std::string prop;  // what works over the animal
            std::string over;  // where it works
            double workSeconds;
        };
        const Show shows[] = {{"HandShowerWorking", "btn5", "dummy", 5.0},
                              {a.scissorShow, "scissorShow", "dummy", 4.0},
                              {"StarnerWorking", "btn9", a.curlA, 4.0}};
        for (const Show& s : shows) {
            SCOPED_TRACE(s.name);
            ASSERT_TRUE(f->timeline->play(s.name, false));
            for (int step = 1; step <= static_cast<int>(s.workSeconds * 30); ++step) {
                f->wait(1.0 / 30);
                if (step % 15 == 0) {
                    EXPECT_TRUE(overlap(screenBox(*(*f)[s.prop]), screenBox(*(*f)[s.over])))
                        << "at step " << step;
                }
            }
            f->wait(3.0);
            EXPECT_EQ(positions(*f, 5, 9), homes);
            EXPECT_EQ((*f)["btn5"]->rotation(), 0);
            EXPECT_EQ((*f)["btn9"]->rotation(), 0);
            EXPECT_FALSE((*f)["scissorShow"]->visible());
            EXPECT_FALSE(inReach(*(*f)["scissorShow"]));
        }
    }
}

TEST(SalonTimeline, PhotoFrameButtonsOutOfReachUntilSnap) {
    Loaded f("snapShot.csb");
    expectOutOfReach(f, {"frame", "frame/save", "frame/cross", "frame/pic"});
    f.play("snap", 1.0);
    expectInReach(f, {"frame", "frame/save", "frame/cross"});
    EXPECT_FALSE(overlap(screenBox(*f["frame/save"]), screenBox(*f["frame/cross"])));
    f.play("snapOut", 1.0);
    expectOutOfReach(f, {"frame", "frame/save", "frame/cross", "frame/pic"});
    f.play("snap", 1.0);  // a second photo: the frame comes in again the same way
    expectInReach(f, {"frame", "frame/save", "frame/cross"});
}

}  // namespace
}  // namespace salondata
