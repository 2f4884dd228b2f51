// Writes every part picture of the animals' rigs, and whole-animal previews for review.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/canvas.h"
#include "pictures/animals.h"
#include "pictures/hair_stages.h"
#include "pictures/hair_styles.h"
#include "pictures/rig_render.h"

namespace assetgen {

// The salon rig's picture list decides what is written: each job brings its canvas size, its
// drawing function and its output path. A part picture missing from that list is not saved here.
void makeAnimalParts(Output& out, Animal a) {
    const Rig rig = makeRig(a, RigUse::Salon);
    for (const auto& job : rig.pictures) {
        Canvas c(job.w, job.h);
        job.draw(c.cr());
        c.save(out, job.path);
    }
}

namespace {

// What a hair layer is for, from its node name (the salon's names and the rigs' own).
enum class Role {
    // The answer for any name the table lacks. Such parts keep the visibility and opacity the rig
    // gives them, whatever the stage.
    None,
    Foam,
    Water,
    Rough,
    Cut,
    Curl,
    Style,
    Colour,
    Fluff,
    Damp,
    Grown,
    Sleek,
    // Follows the rig's visibility as None does, but its picture is swapped for the short mane
    // once the hair is cut.
    Mane
};

// The match is exact and case-sensitive, so every spelling in use needs its own entry. A name that
// isn't listed falls back to None and stops following the stages.
Role roleOf(const std::string& name) {
    static const std::map<std::string, Role> roles = {{"SoapBubble", Role::Foam},
                                                      {"soupBubble", Role::Foam},
                                                      {"soapBubble", Role::Foam},
                                                      {"shampooBubble", Role::Foam},
                                                      {"Bubble", Role::Foam},
                                                      {"waterdrop", Role::Water},
                                                      {"waterDrop", Role::Water},
                                                      {"roughHair0", Role::Rough},
                                                      {"roughHair1", Role::Rough},
                                                      {"roughHair2", Role::Rough},
                                                      {"roughHair3", Role::Rough},
                                                      {"roughHair", Role::Rough},
                                                      {"roughhair", Role::Rough},
                                                      {"roughhair1", Role::Rough},
                                                      {"roughhair2", Role::Rough},
                                                      {"roughhair3", Role::Rough},
                                                      {"CutHair", Role::Cut},
                                                      {"hairup", Role::Cut},
                                                      {"UpperHair", Role::Cut},
                                                      {"hiar", Role::Cut},
                                                      {"curlHair0", Role::Curl},
                                                      {"curlHair1", Role::Curl},
                                                      {"CurlHair", Role::Curl},
                                                      {"CuralHair", Role::Curl},
                                                      {"curalHair", Role::Curl},
                                                      {"HairStyle1", Role::Style},
                                                      {"HairStyleColour", Role::Colour},
                                                      {"backstrightHair", Role::Colour},
                                                      {"hairBackColour", Role::Colour},
                                                      {"fluffHair", Role::Fluff},
                                                      {"maneFluff", Role::Fluff},
                                                      {"dampHair", Role::Damp},
                                                      {"maneDamp", Role::Damp},
                                                      {"grownHair", Role::Grown},
                                                      {"maneGrown", Role::Grown},
                                                      {"sleekHair", Role::Sleek},
                                                      {"maneSleek", Role::Sleek},
                                                      {"mane", Role::Mane}};
    auto it = roles.find(name);
    return it == roles.end() ? Role::None : it->second;
}

// The end of each stage of a visit: which looks show.
struct StageState {
    const char* name;
    // Roles shown at full opacity; hair layers whose role is absent are hidden, apart from Mane.
    std::set<Role> on;
    // Switches the Cut and Mane layers to their short pictures.
    bool cutShort;
};
// The order here is the order of the cells in the preview. Each entry gives its complete set and
// inherits nothing from the one before, so a look that lasts must be repeated: Rough is listed up
// to the dryer, and cutShort stays true from the scissors on.
const std::vector<StageState>& stages() {
    static const std::vector<StageState> s = {
        {"start", {Role::Rough, Role::Cut}, false},
        {"shampoo", {Role::Rough, Role::Cut, Role::Foam}, false},
        {"shower", {Role::Rough, Role::Cut, Role::Water}, false},
        {"towel", {Role::Rough, Role::Cut}, false},
        {"dryer", {Role::Rough, Role::Cut, Role::Fluff}, false},
        {"comb", {Role::Cut}, false},
        {"hand shower", {Role::Cut, Role::Damp}, false},
        {"scissors", {Role::Cut}, true},
        {"growth spray", {Role::Cut, Role::Grown}, true},
        {"rollers", {Role::Cut, Role::Grown, Role::Curl}, true},
        {"straightener", {Role::Cut, Role::Sleek}, true},
        {"style", {Role::Style}, true},
        {"colour", {Role::Colour}, true},
    };
    return s;
}

}  // namespace

// Renders one unchanged rig once per stage. Two hooks make the difference: one picks each part's
// picture, the other its opacity.
void makeStagesPreview(Output& out, Animal a, const std::string& path) {
    // The salon's story stage by stage, as the tools and the shows leave the layers.
    const Rig rig = makeRig(a, RigUse::Salon);
    const HairFrame f = frontHairFrame(a), b = backHairFrame(a);
    std::map<std::string, const PictureJob*> jobs;
    // Iterating by reference matters: the map keeps pointers into rig.pictures, which stay valid
    // because the rig is const and outlives the map. If two jobs share a path, the later one wins.
    for (const auto& j : rig.pictures) jobs[j.path] = &j;
    // These three jobs have empty paths because they are never saved or looked up by path; the
    // picture hook returns them directly. The front and back colour layers both use hairColour(2)
    // so that they match.
    PictureJob styleJob{"", f.w, f.h, [&](cairo_t* cr) { drawStyle(cr, a, 7, hairColour(1)); }};
    PictureJob colourJob{"", f.w, f.h, [&](cairo_t* cr) { drawStyle(cr, a, 7, hairColour(2)); }};
    PictureJob backJob{"", b.w, b.h, [&](cairo_t* cr) { drawColouredMane(cr, a, hairColour(2)); }};
    const auto& all = stages();
    const int cols = 4, cw = 380, ch = 400, n = static_cast<int>(all.size());
    // Adding cols - 1 rounds the row count up: 13 stages give (13 + 3) / 4 = 4 rows, a sheet of
    // 1520 by 1600.
    Canvas c(cols * cw, (n + cols - 1) / cols * ch);
    // The head and its hair fill each cell.
    double hx, hy;
    boneOrigin(rig, rig.head, hx, hy);
    hy += a == Animal::Giraffe ? 60 : 95;
    for (int i = 0; i < n; ++i) {
        const StageState& st = all[i];
        RenderHooks hooks;
        hooks.picture = [&](const Part& p) -> const PictureJob* {
            const Role role = roleOf(p.name);
            // The two exact names are tested before the role, because HairStyleColour also has
            // Role::Colour and would otherwise receive the back-hair picture.
            if (p.name == "HairStyle1") return &styleJob;
            if (p.name == "HairStyleColour") return &colourJob;
            if (role == Role::Colour) return &backJob;
            std::string pic = p.picture;
            if (st.cutShort && role == Role::Cut) pic = rig.cutPicture;
            if (st.cutShort && role == Role::Mane)
                pic = std::string("Armatures/") + animalKey(a) + "/maneShort.png";
            auto it = jobs.find(pic);
            return it == jobs.end() ? nullptr : it->second;
        };
        hooks.opacity = [&](const Part& p) {
            const Role role = roleOf(p.name);
            // Parts outside the stage sets keep what the rig says, with hidden ones forced to 0.
            if (role == Role::None || role == Role::Mane) return p.visible ? p.opacity : 0;
            if (p.name == "neckFoam" || p.name == "neckWater") return 255;
            // The part's own visibility is ignored here, so a layer the rig starts hidden can
            // still appear in its stage.
            return st.on.count(role) ? 255 : 0;
        };
        // Clip and transform must be undone after each cell; otherwise the next clip would be
        // intersected with this one and the offsets would add up.
        Saved s(c.cr());
        cairo_rectangle(c.cr(), (i % cols) * cw, (i / cols) * ch, cw, ch);
        cairo_clip(c.cr());
        // Cairo applies these to points in reverse: head to the origin, scale, then cell centre.
        // Cell 5 is column 1, row 1, centred at (570, 600).
        cairo_translate(c.cr(), cw / 2.0 + (i % cols) * cw, ch * 0.5 + (i / cols) * ch);
        cairo_scale(c.cr(), 0.85, 0.85);
        // The giraffe's 60 added to hy earlier is taken off again here. The other animals keep
        // their 95, which after scaling puts them about 81 pixels lower in the cell.
        cairo_translate(c.cr(), -hx, hy - (a == Animal::Giraffe ? 60 : 0));
        renderRig(c.cr(), rig, hooks);
    }
    c.save(out, path);
}

// The rig's origin goes to the middle of the width, 20 pixels above the bottom edge. No hooks are
// passed, so the rig's own pictures and visibility apply.
void makeAnimalPreview(Output& out, Animal a, RigUse use, const std::string& path) {
    const Rig rig = makeRig(a, use);
    Canvas c(560, 700);
    cairo_translate(c.cr(), 280, 680);
    renderRig(c.cr(), rig);
    c.save(out, path);
}

}  // namespace assetgen
