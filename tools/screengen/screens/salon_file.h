#pragma once
// The salon's animal files ("SpaCat.csb", "Spagiraff.csb", "SpaLion.csb", "SpaTiger.csb"):
// one design, written once, with the few things that differ per animal in an AnimalLook.
//
// What the game relies on (it tests nothing, so the files must hold it):
//  - the root covers the 960 x 640 design area with its origin at the screen's bottom left,
//    so the tool buttons, "dummy" and "apppromotionbtn" are hit-tested in screen units;
//  - at frame 0 (the timeline is held there while the scene is built) the grids, the tool
//    buttons and the photo-frame parts wait out of reach, the bar and "Pic" are hidden;
//  - the tool bar's animations bring the buttons to their homes before the game records
//    them (2.333 s after "ButtonCome", 2.5 s after "ButtonCome1", 1.5 s after "ButtonCome2");
//  - a playing animation applies only the tracks it keys (and those whose keys lie on both
//    sides of it), so the frame axis is laid out with that in mind (salon_layout.h).

#include "scenekit/scenekit.h"

namespace screengen::salon {

struct Point {
    double x, y;
};

struct Box {
    double x0, y0, x1, y1;
    Point centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// How the straightener's show strokes the hair: the giraffe's show is one 4 s pass, the
// others' two 2 s passes with a breath between them (the game times its sounds to that).
enum class StraightenerShow { TwoPasses, OnePass };

struct AnimalLook {
    const char* rootName;        // the animal root's node name
    const char* backgroundFile;  // embedded as "BackBg"
    const char* characterFile;   // embedded as "Ch"
    const char* styleItems;      // folder of the style grid's pictures, + n + ".png"
    // Where the character stands (its origin is between its feet) and how big it is drawn,
    // during the treatment and while a grid is open (it steps aside for the grid).
    Point standAt;
    double scale;
    Point gridStandAt;
    double gridScale;
    Box head;   // the head in the character's own units: "dummy" covers it
    Box curls;  // where the rollers' curls lie, in the same units: the straightener's path
    const char* scissorShow;
    StraightenerShow straightener;
};

// The head box in the animal root's space (where "dummy" lies).
Box headOnScreen(const AnimalLook& look);
// A box in the character's units, on the screen while the character stands in its place.
Box onScreen(const AnimalLook& look, const Box& inCharacter);
// Where the stars shine over the head when the character stands at STANDAT, drawn at SCALE.
Point starsAt(const AnimalLook& look, Point standAt, double scale);

void buildAnimalFile(scenekit::SceneBuilder& b, const AnimalLook& look);

// Parts of the animal file, each in its own file.
void addToolButtons(scenekit::NodeBuilder& root);
void addToolBarAnimations(scenekit::SceneBuilder& b);
void addHighlights(scenekit::SceneBuilder& b, const AnimalLook& look);
void addGrids(scenekit::NodeBuilder& root, const AnimalLook& look);
void addGridAnimations(scenekit::SceneBuilder& b, const AnimalLook& look);
void addShows(scenekit::NodeBuilder& root, scenekit::SceneBuilder& b, const AnimalLook& look);
// The hair looks the shows and the growth spray leave in the character (salon_hair_stages.cpp).
void addHairStages(scenekit::SceneBuilder& b, const AnimalLook& look);

// The background file: the salon room around the animal ("SpaCatBack.csb" and the like).
void buildBackgroundFile(scenekit::SceneBuilder& b, const char* rootName, const char* room);

}  // namespace screengen::salon
