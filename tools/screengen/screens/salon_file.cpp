// The animal file's tree, back to front: the room ("BackBg"), the animal ("Ch"), the stars
// over its head, the head box, the counter with the tool buttons, the shows' extra props,
// the progress bar, the target picture, the grids and the more-apps button.

#include "salon_file.h"

#include "salon_layout.h"

namespace screengen::salon {

Box onScreen(const AnimalLook& look, const Box& b) {
    const double s = look.scale;
    return {look.standAt.x + s * b.x0, look.standAt.y + s * b.y0, look.standAt.x + s * b.x1,
            look.standAt.y + s * b.y1};
}

Box headOnScreen(const AnimalLook& look) {
    return onScreen(look, look.head);
}

Point starsAt(const AnimalLook& look, Point standAt, double scale) {
    // A little above the middle of the head, in the character's units.
    const Point c = look.head.centre();
    return {standAt.x + scale * c.x, standAt.y + scale * (c.y + 40)};
}

namespace {

void addProgressBar(scenekit::NodeBuilder& root) {
    // Shown by the game while a stage advances; "inner"'s horizontal scale is the progress.
    auto& bar = root.sprite("bar", "tools/progressBar.png").at(480, 606).scale(0.8).visible(false);
    bar.sprite("inner", "tools/progressFill.png").anchor(0, 0.5).at(12, 24).scale(0, 1);
}

void addTargetPicture(scenekit::NodeBuilder& root) {
    // The look chosen before the visit; the game shows it in the challenge mode only.
    auto& pic = root.sprite("Pic", "tools/targetFrame.png")
                    .at(kPicAt.x, kPicAt.y)
                    .scale(kPicScale)
                    .visible(false);
    pic.sprite("inner", "HairStyleSelection/1.png").at(95, 92).scale(0.64);
}

}  // namespace

void buildAnimalFile(scenekit::SceneBuilder& b, const AnimalLook& look) {
    b.fps(kFps);
    auto& root = b.root(look.rootName).size(960, 640);
    root.embed("BackBg", look.backgroundFile);
    root.embed("Ch", look.characterFile).at(look.standAt.x, look.standAt.y).scale(look.scale);

    const Box head = headOnScreen(look);
    const Point c = head.centre();
    const Point stars = starsAt(look, look.standAt, look.scale);
    root.emitter("ApplyStar", "particles/applyStar.plist").at(stars.x, stars.y);
    root.node("dummy")
        .size(head.x1 - head.x0, head.y1 - head.y0)
        .anchor(0.5, 0.5)
        .at(c.x, c.y)
        .visible(false);

    // The counter the tools lie on; the animal sits behind it. It ends 52 units over the
    // bottom edge, leaving the bottom right corner to a banner ad (the desktop host draws its
    // placeholder there).
    root.sprite("counter", "tools/toolShelf.png").at(640, 88).scale(0.861, 0.8);
    addToolButtons(root);
    addShows(root, b, look);
    addProgressBar(root);
    addTargetPicture(root);
    addGrids(root, look);
    root.sprite("apppromotionbtn", "misc/btnAppPromotion.png").at(910, 590);

    addToolBarAnimations(b);
    addHighlights(b, look);
    addGridAnimations(b, look);
    addHairStages(b, look);
}

}  // namespace screengen::salon
