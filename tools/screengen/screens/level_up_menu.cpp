// "levelUpMenu.csb": the reward popup over the salon. The root covers the design area, so its
// space is the popup layer's own. The finished animal stays in view: "popup" is a ribbon
// along the bottom, over the counter, holding the two messages ("Text" shown, "Text1"
// hidden until the salon asks for try-again); "home" and "replay" stand big on either side
// of the animal; confetti bursts out of the ribbon and then rains over the whole salon;
// "heart0" and "heart1" burst beside the animal, "star" showers from the top.
//
// The game tests the buttons' boxes by hand, so at frame 0 the ribbon waits below the
// screen and the buttons far below it at scale 0, where no finger reaches; "ToyRewardGiven"
// brings them in. No track touches the messages' visibility: the choice the salon made stays
// through every animation. Tracks that "inComingRewardRound" moves are keyed at its start with
// their shown values, so that "TextAni", which lies between, leaves them still.

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "screen_registry.h"

namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

// Drawn over everything the salon shows (its dialogs and panels use lower global z).
constexpr double kOverSalon = 10;

// The ribbon (720 x 210) lies over the counter, its band's middle about 90 above its centre.
constexpr double kRibbonShownY = 108;
constexpr double kRibbonAwayY = -400;  // its upper edge is still below 0
constexpr double kRibbonScale = 0.92;
constexpr double kMessageX = 360, kMessageY = 94, kMessageScale = 0.82;  // on the band
// The two choices, big, either side of the animal, clear of the target picture above left.
constexpr double kButtonY = 320;
constexpr double kButtonAwayY = -300;  // below the screen
constexpr double kHomeX = 118;
constexpr double kReplayX = 842;
constexpr double kButtonScale = 1.55;  // "home.png" and "btnReplay.png" are 66 across

// "ToyRewardGiven", 1.5 s (the celebration's length): the ribbon rises, the buttons pop up,
// the confetti bursts out of the ribbon and is falling when "TextAni" takes over.
constexpr int kInEnd = 88;
constexpr int kRibbonLands = 30;
constexpr int kButtonsAppear = 24;
constexpr int kButtonsIn = 45;
constexpr int kBurstEnd = 40;
// "TextAni", a 4 s loop: the message breathes and the confetti rains.
constexpr int kTextStart = 100;
constexpr int kTextFrames = 240;
constexpr int kTextEnd = kTextStart + kTextFrames;
// "inComingRewardRound", 0.5 s (the scene fade's length): everything leaves.
constexpr int kOutStart = 350;
constexpr int kButtonsGone = 365;
constexpr int kOutEnd = 380;

// The rain: each piece crosses from above the screen to below it once a loop.
constexpr double kRainTop = 680, kRainBottom = -40;
constexpr double kFall = (kRainTop - kRainBottom) / kTextFrames;  // units a frame
constexpr int kConfetti = 26;
const char* const kPieces[] = {"misc/confettiStrip.png", "misc/confettiDot.png",
                               "misc/confettiStar.png"};
constexpr double kColours[][3] = {{255, 111, 165}, {255, 210, 63},  {74, 168, 240},
                                  {69, 201, 107},  {158, 107, 232}, {255, 159, 67}};
constexpr std::pair<double, double> kBurstFrom{480, 120};

struct Piece {
    double x, y;  // where it is when the rain starts
    double sway;  // how far it drifts from side to side
    double spin;  // degrees a loop
    double scale;
};

// Spread over the screen by fixed, well mixed fractions (no randomness: the same file
// every build).
Piece piece(int i) {
    const double u = std::fmod(i * 0.6180339887, 1.0), v = std::fmod(i * 0.7548776662, 1.0);
    return {30 + u * 900, kRainBottom + v * (kRainTop - kRainBottom),
            10 + 12 * std::fmod(i * 0.37, 1.0), (i % 2 ? 1.0 : -1.0) * (180.0 + 180.0 * (i % 3)),
            0.9 + 0.45 * std::fmod(i * 0.29, 1.0)};
}

// Where a piece is F frames into the rain (it wraps round from the bottom to the top).
double rainY(const Piece& p, int f) {
    double y = p.y - kFall * f;
    while (y < kRainBottom) y += kRainTop - kRainBottom;
    return y;
}

void addConfetti(scenekit::NodeBuilder& root, scenekit::SceneBuilder& b) {
    for (int i = 0; i < kConfetti; ++i) {
        const std::string name = "confetti" + std::to_string(i);
        const Piece p = piece(i);
        const auto& c = kColours[i % 6];
        root.sprite(name, kPieces[i % 3])
            .at(kBurstFrom.first, kBurstFrom.second)
            .scale(p.scale)
            .color(c[0], c[1], c[2])
            .opacity(0)
            .globalZ(kOverSalon);

        // The burst: out of the ribbon to where the rain will carry it on, then falling.
        const int lead = kInEnd - kBurstEnd;
        b.key(name, Prop::Position, 0, xy(kBurstFrom.first, kBurstFrom.second), Ease::QuadOut);
        b.key(name, Prop::Position, kBurstEnd, xy(p.x, p.y + kFall * lead));
        b.key(name, Prop::Position, kInEnd, xy(p.x, p.y));
        b.key(name, Prop::Opacity, 0, 0.0, Ease::QuadOut);
        b.key(name, Prop::Opacity, 12, 255.0);
        b.key(name, Prop::Rotation, 0, 0.0);
        b.key(name, Prop::Rotation, kInEnd, p.spin * lead / kTextFrames);

        // The rain: a key every 40 frames for the drift, and a jump from the bottom to the
        // top where the piece wraps round.
        auto at = [&](int f) {
            const double drift = p.sway * std::sin(2 * M_PI * f / kTextFrames + i);
            return xy(p.x + drift - p.sway * std::sin(i), rainY(p, f));
        };
        const int wrap = static_cast<int>(std::floor((p.y - kRainBottom) / kFall));
        std::set<int> frames = {wrap, wrap + 1};
        for (int f = 0; f <= kTextFrames; f += 40) frames.insert(f);
        for (int f : frames)
            if (f <= kTextFrames)
                b.key(name, Prop::Position, kTextStart + f, at(f),
                      f == wrap ? Ease::Hold : Ease::Linear);
        b.key(name, Prop::Rotation, kTextStart, p.spin * lead / kTextFrames);
        b.key(name, Prop::Rotation, kTextEnd, p.spin * (lead + kTextFrames) / kTextFrames);

        b.key(name, Prop::Opacity, kOutStart, 255.0, Ease::QuadIn);
        b.key(name, Prop::Opacity, kOutEnd, 0.0);
    }
}

void build(scenekit::SceneBuilder& b) {
    auto& root = b.root("levelUpMenu").size(960, 640);

    // Confetti first, so the ribbon and the buttons lie over it.
    addConfetti(root, b);

    auto& popup = root.sprite("popup", "misc/panelReward.png")
                      .at(480, kRibbonAwayY)
                      .scale(kRibbonScale)
                      .globalZ(kOverSalon);
    popup.sprite("Text", "misc/textWellDone.png")
        .at(kMessageX, kMessageY)
        .scale(kMessageScale)
        .globalZ(kOverSalon);
    popup.sprite("Text1", "misc/textTryAgain.png")
        .at(kMessageX, kMessageY)
        .scale(kMessageScale)
        .visible(false)
        .globalZ(kOverSalon);

    root.sprite("home", "misc/home.png").at(kHomeX, kButtonAwayY).scale(0).globalZ(kOverSalon);
    root.sprite("replay", "misc/btnReplay.png")
        .at(kReplayX, kButtonAwayY)
        .scale(0)
        .globalZ(kOverSalon);

    root.emitter("heart0", "particles/heart0.plist").at(kHomeX + 90, 250).globalZ(kOverSalon);
    root.emitter("heart1", "particles/heart1.plist").at(kReplayX - 90, 250).globalZ(kOverSalon);
    root.emitter("star", "particles/rewardStar.plist").at(480, 620).globalZ(kOverSalon);

    auto& in = b.animation("ToyRewardGiven", 0, kInEnd);
    in.key("popup", Prop::Position, 0, xy(480, kRibbonAwayY), Ease::BackOut)
        .key("popup", Prop::Position, kRibbonLands, xy(480, kRibbonShownY));
    for (auto [name, x] : {std::pair{"home", kHomeX}, std::pair{"replay", kReplayX}}) {
        in.key(name, Prop::Position, 0, xy(x, kButtonAwayY), Ease::Hold)
            .key(name, Prop::Position, kButtonsAppear, xy(x, kButtonY));
        in.key(name, Prop::Scale, 0, xy(0, 0))
            .key(name, Prop::Scale, kButtonsAppear, xy(0, 0), Ease::BackOut)
            .key(name, Prop::Scale, kButtonsIn, xy(kButtonScale, kButtonScale));
    }

    auto& text = b.animation("TextAni", kTextStart, kTextEnd);
    for (const char* name : {"popup/Text", "popup/Text1"})
        for (int f = kTextStart; f < kTextEnd; f += 60)
            text.key(name, Prop::Scale, f, xy(kMessageScale, kMessageScale), Ease::SineInOut)
                .key(name, Prop::Scale, f + 30, xy(kMessageScale * 1.08, kMessageScale * 1.08),
                     Ease::SineInOut)
                .key(name, Prop::Scale, f + 60, xy(kMessageScale, kMessageScale));

    auto& out = b.animation("inComingRewardRound", kOutStart, kOutEnd);
    out.key("popup", Prop::Position, kOutStart, xy(480, kRibbonShownY), Ease::BackIn)
        .key("popup", Prop::Position, kOutEnd, xy(480, kRibbonAwayY));
    for (const char* name : {"home", "replay"})
        out.key(name, Prop::Scale, kOutStart, xy(kButtonScale, kButtonScale), Ease::BackIn)
            .key(name, Prop::Scale, kButtonsGone, xy(0, 0));
}

}  // namespace

SCREEN_FILE("scenes/levelUpMenu.csb", build);
