// "levelUpMenu.csb": the reward popup over the salon. The root covers the design area, so its
// space is the popup layer's own. "popup" is the panel holding the two messages ("Text" shown,
// "Text1" hidden until the salon asks for try-again); "home" and "replay" stand inside the
// panel between the message and its lower border, clear of the salon's tool bar below;
// "heart0" and "heart1" burst from the panel's lower corners, "star" showers from above it.
//
// The game tests the buttons' boxes by hand, so at frame 0 the panel waits far above the
// screen and the buttons far below it at scale 0, where no finger reaches; "ToyRewardGiven"
// brings them in. No track touches the messages' visibility: the choice the salon made stays
// through every animation. Tracks that "inComingRewardRound" moves are keyed at its start with
// their shown values, so that "TextAni", which lies between, leaves them still.

#include "screen_registry.h"

namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

// Drawn over everything the salon shows (its dialogs and panels use lower global z).
constexpr double kOverSalon = 10;

constexpr double kPanelShownY = 350;
constexpr double kPanelAwayY = 1100;  // the panel's lower edge is still above 640
// The panel's box ends about 190 up and the breathing message reaches down to about 281; at
// scale 1.3 the buttons (86 across) fit between. Lower, they hung over the colour bottle.
constexpr double kButtonY = 232;
constexpr double kButtonAwayY = -300;  // below the screen
constexpr double kHomeX = 370;
constexpr double kReplayX = 590;
// "home.png" and "btnReplay.png" are drawn at the size of the salon's row of buttons; the
// popup's only two choices show larger.
constexpr double kButtonScale = 1.3;

// "ToyRewardGiven", 0.75 s: the panel drops in, then the buttons pop up.
constexpr int kInEnd = 45;
constexpr int kPanelLands = 30;
constexpr int kButtonsAppear = 24;
// "TextAni", a 1 s loop: the message breathes.
constexpr int kTextStart = 50;
constexpr int kTextEnd = 110;
// "inComingRewardRound", 0.5 s (the scene fade's length): everything leaves upward.
constexpr int kOutStart = 120;
constexpr int kButtonsGone = 135;
constexpr int kOutEnd = 150;

void build(scenekit::SceneBuilder& b) {
    auto& root = b.root("levelUpMenu").size(960, 640);

    auto& popup =
        root.sprite("popup", "misc/panelReward.png").at(480, kPanelAwayY).globalZ(kOverSalon);
    popup.sprite("Text", "misc/textWellDone.png").at(300, 205).globalZ(kOverSalon);
    popup.sprite("Text1", "misc/textTryAgain.png").at(300, 205).visible(false).globalZ(kOverSalon);

    root.sprite("home", "misc/home.png").at(kHomeX, kButtonAwayY).scale(0).globalZ(kOverSalon);
    root.sprite("replay", "misc/btnReplay.png")
        .at(kReplayX, kButtonAwayY)
        .scale(0)
        .globalZ(kOverSalon);

    root.emitter("heart0", "particles/heart0.plist").at(250, 210).globalZ(kOverSalon);
    root.emitter("heart1", "particles/heart1.plist").at(710, 210).globalZ(kOverSalon);
    root.emitter("star", "particles/rewardStar.plist").at(480, 620).globalZ(kOverSalon);

    auto& in = b.animation("ToyRewardGiven", 0, kInEnd);
    in.key("popup", Prop::Position, 0, xy(480, kPanelAwayY), Ease::BackOut)
        .key("popup", Prop::Position, kPanelLands, xy(480, kPanelShownY));
    for (auto [name, x] : {std::pair{"home", kHomeX}, std::pair{"replay", kReplayX}}) {
        in.key(name, Prop::Position, 0, xy(x, kButtonAwayY), Ease::Hold)
            .key(name, Prop::Position, kButtonsAppear, xy(x, kButtonY));
        in.key(name, Prop::Scale, 0, xy(0, 0))
            .key(name, Prop::Scale, kButtonsAppear, xy(0, 0), Ease::BackOut)
            .key(name, Prop::Scale, kInEnd, xy(kButtonScale, kButtonScale));
    }

    auto& text = b.animation("TextAni", kTextStart, kTextEnd);
    for (const char* name : {"popup/Text", "popup/Text1"})
        text.key(name, Prop::Scale, kTextStart, xy(1, 1), Ease::SineInOut)
            .key(name, Prop::Scale, (kTextStart + kTextEnd) / 2, xy(1.08, 1.08), Ease::SineInOut)
            .key(name, Prop::Scale, kTextEnd, xy(1, 1));

    auto& out = b.animation("inComingRewardRound", kOutStart, kOutEnd);
    out.key("popup", Prop::Position, kOutStart, xy(480, kPanelShownY), Ease::BackIn)
        .key("popup", Prop::Position, kOutEnd, xy(480, kPanelAwayY));
    for (const char* name : {"home", "replay"})
        out.key(name, Prop::Scale, kOutStart, xy(kButtonScale, kButtonScale), Ease::BackIn)
            .key(name, Prop::Scale, kButtonsGone, xy(0, 0));
}

}  // namespace

SCREEN_FILE("scenes/levelUpMenu.csb", build);
