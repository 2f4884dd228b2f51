// The one-touch tools' shows: "HandShowerWorking", the scissors' show ("ScissorWorking",
// the tiger's "ScissorCutting") and "StarnerWorking". The game releases the tool on first
// contact and times its sounds and hair changes around these, so:
//  - the hand shower rains over the head for 5.0 s, then flies home;
//  - the scissors' own button is hidden by the game, so a prop pair of scissors snips around
//    the head for 4.0 s (the cut lands then);
//  - the straightener strokes the curls down (the giraffe's lie on its mane) in two 2.0 s
//    passes half a second apart (curl A clears at 2.0 s, curl B at 4.5 s), or in one 4.0 s
//    pass for the giraffe, then flies home.
// Each track rests one frame before its show and at its end (see salon_layout.h).

#include <initializer_list>
#include <string>

#include "salon_file.h"
#include "salon_layout.h"

namespace screengen::salon {
namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::Value;
using scenekit::xy;

struct Key {
    int offset;  // frames from the show's start
    Value value;
    Ease ease = Ease::SineInOut;
};

// A show's track: REST one frame before the show and at its end, KEYS in between.
void showTrack(scenekit::SceneBuilder& b, Range show, const std::string& node, Prop prop,
               const Value& rest, std::initializer_list<Key> keys) {
    b.key(node, prop, show.start - 1, rest, Ease::Hold);
    for (const Key& k : keys) b.key(node, prop, show.start + k.offset, k.value, k.ease);
    b.key(node, prop, show.end, rest);
}

Value at(Point p, double dx, double dy) {
    return xy(p.x + dx, p.y + dy);
}

void handShower(scenekit::SceneBuilder& b, const Box& head) {
    const Point home = toolHome(5);
    const Point over{head.centre().x, head.y1 + 20};
    b.animation("HandShowerWorking", kHandShower.start, kHandShower.end);
    showTrack(b, kHandShower, "btn5", Prop::Position, xy(home.x, home.y),
              {{0, at(over, -70, 0)},
               {75, at(over, 70, -10)},
               {150, at(over, -70, 0)},
               {225, at(over, 70, -10)},
               {300, at(over, 0, 0), Ease::QuadInOut}});
    showTrack(b, kHandShower, "btn5", Prop::Rotation, 0.0,
              {{0, -20.0}, {75, -8.0}, {150, -20.0}, {225, -8.0}, {300, -14.0, Ease::QuadInOut}});
    b.key("btn5/water", Prop::Visible, kHandShower.start - 1, false);
    b.key("btn5/water", Prop::Visible, kHandShower.start + 2, true);
    b.key("btn5/water", Prop::Visible, kHandShower.start + 300, false);
}

void scissors(scenekit::SceneBuilder& b, const Box& head, const char* name) {
    const Point top{head.centre().x, head.y1 - 30};
    const Point away{top.x, kBelowScreenY};
    b.animation(name, kScissor.start, kScissor.end);
    showTrack(b, kScissor, "scissorShow", Prop::Position, xy(away.x, away.y),
              {{0, at(top, -110, -40)},
               {60, at(top, -50, 10)},
               {120, at(top, 20, 15)},
               {180, at(top, 100, -30)},
               {235, at(top, 0, 0)}});
    // Snip: the blades open and close four times a second.
    b.key("scissorShow", Prop::Rotation, kScissor.start - 1, 0.0, Ease::Hold);
    for (int f = 0; f < 240; f += 15)
        b.key("scissorShow", Prop::Rotation, kScissor.start + f, (f / 15) % 2 ? 14.0 : -10.0,
              Ease::SineInOut);
    b.key("scissorShow", Prop::Rotation, kScissor.end, 0.0);
    b.key("scissorShow", Prop::Visible, kScissor.start - 1, false);
    b.key("scissorShow", Prop::Visible, kScissor.start + 1, true);
    b.key("scissorShow", Prop::Visible, kScissor.start + 240, false);
}

void straightener(scenekit::SceneBuilder& b, const Box& curls, StraightenerShow kind) {
    const Point home = toolHome(9);
    const double top = curls.y1 - 20, low = curls.y0 + 50;
    const double quarter = (curls.x1 - curls.x0) / 4;
    const double left = curls.centre().x - quarter, right = curls.centre().x + quarter;
    b.animation("StarnerWorking", kStraightener.start, kStraightener.end);
    const Value rest = xy(home.x, home.y);
    if (kind == StraightenerShow::TwoPasses) {
        showTrack(b, kStraightener, "btn9", Prop::Position, rest,
                  {{0, xy(left, top)},
                   {60, xy(left, low)},
                   {90, xy(left, top)},
                   {120, xy(left, low)},  // 2.0 s: curl A is straight
                   {150, xy(right, top)},
                   {210, xy(right, low)},
                   {240, xy(right, top)},
                   {270, xy(right, low)},  // 4.5 s: curl B is straight
                   {300, xy(right, low), Ease::QuadInOut}});
    } else {
        showTrack(b, kStraightener, "btn9", Prop::Position, rest,
                  {{0, xy(left, top)},
                   {60, xy(left, low)},
                   {120, xy(right, top)},
                   {180, xy(right, low)},
                   {240, xy(curls.centre().x, low)},  // 4.0 s: the curls are straight
                   {270, xy(curls.centre().x, low), Ease::QuadInOut}});
    }
    showTrack(b, kStraightener, "btn9", Prop::Rotation, 0.0,
              {{0, 35.0}, {270, 35.0, Ease::QuadInOut}});
}

}  // namespace

void addShows(scenekit::NodeBuilder& root, scenekit::SceneBuilder& b, const AnimalLook& look) {
    const Box head = headOnScreen(look);
    // The hand shower's rain, under its head; only its show turns it on.
    root.find("btn5")
        ->sprite("water", "tools/showerDrop.png")
        .at(30, -10)
        .rotation(90)
        .visible(false);
    root.sprite("scissorShow", "tools/scissors.png")
        .at(head.centre().x, kBelowScreenY)
        .scale(kToolScale)
        .visible(false);
    handShower(b, head);
    scissors(b, head, look.scissorShow);
    straightener(b, onScreen(look, look.curls), look.straightener);
}

}  // namespace screengen::salon
