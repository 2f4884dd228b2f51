// Writes every part picture of the animals' rigs, and whole-animal previews for review.

#include <initializer_list>
#include <map>
#include <string>

#include "kit/canvas.h"
#include "pictures/animals.h"
#include "pictures/hair_styles.h"
#include "pictures/rig_render.h"

namespace assetgen {

void makeAnimalParts(Output& out, Animal a) {
    const Rig rig = makeRig(a, RigUse::Salon);
    for (const auto& job : rig.pictures) {
        Canvas c(job.w, job.h);
        job.draw(c.cr());
        c.save(out, job.path);
    }
}

void makeStagesPreview(Output& out, Animal a, const std::string& path) {
    // The salon's story in eight steps, as the tools leave the layers.
    const Rig rig = makeRig(a, RigUse::Salon);
    const HairFrame f = frontHairFrame(a), b = backHairFrame(a);
    const char* roles[] = {"start", "foam", "water", "combed", "cut", "curls", "style", "colour"};
    Canvas c(8 * 300, 520);
    std::map<std::string, const PictureJob*> jobs;
    for (const auto& j : rig.pictures) jobs[j.path] = &j;
    PictureJob styleJob{"", f.w, f.h,
                        [&](cairo_t* cr) { drawStyle(cr, 7, hairColour(1), f.head); }};
    PictureJob colourJob{"", f.w, f.h,
                         [&](cairo_t* cr) { drawStyle(cr, 7, hairColour(2), f.head); }};
    PictureJob backJob{"", b.w, b.h, [&](cairo_t* cr) {
                           if (a == Animal::Lion) drawLionMane(cr, b, hairColour(2));
                           if (a == Animal::Giraffe) drawGiraffeNeckMane(cr, b, hairColour(2));
                       }};
    auto is = [](const Part& p, std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (p.name == n) return true;
        return false;
    };
    for (int stage = 0; stage < 8; ++stage) {
        RenderHooks hooks;
        hooks.picture = [&](const Part& p) -> const PictureJob* {
            if (p.name == "HairStyle1") return &styleJob;
            if (p.name == "HairStyleColour") return &colourJob;
            if (p.name == "backstrightHair" || p.name == "hairBackColour") return &backJob;
            std::string pic = p.picture;
            if (stage >= 4 && is(p, {"CutHair", "hairup", "UpperHair", "hiar"})) {
                for (const auto& j : rig.pictures)
                    if (j.path.find("Hair/") != std::string::npos && j.path != p.picture)
                        pic = j.path;
            }
            auto it = jobs.find(pic);
            return it == jobs.end() ? nullptr : it->second;
        };
        hooks.opacity = [&](const Part& p) {
            const bool foam =
                is(p, {"SoapBubble", "soupBubble", "soapBubble", "shampooBubble", "Bubble"});
            const bool water = is(p, {"waterdrop", "waterDrop"});
            const bool rough =
                is(p, {"roughHair1", "roughHair2", "roughHair3", "roughHair0", "roughHair",
                       "roughhair", "roughhair1", "roughhair2", "roughhair3"});
            const bool curl =
                is(p, {"curlHair0", "curlHair1", "CurlHair", "CuralHair", "curalHair"});
            const bool cut = is(p, {"CutHair", "hairup", "UpperHair", "hiar"});
            if (foam) return stage == 1 ? 255 : 0;
            if (water) return stage == 2 ? 255 : 0;
            if (rough) return stage <= 2 ? 255 : 0;
            if (curl) return stage == 5 ? 255 : 0;
            if (cut) return stage <= 5 ? 255 : 0;
            if (p.name == "HairStyle1") return stage == 6 ? 255 : 0;
            if (p.name == "HairStyleColour" || p.name == "backstrightHair" ||
                p.name == "hairBackColour")
                return stage == 7 ? 255 : 0;
            return p.visible ? p.opacity : 0;
        };
        Saved s(c.cr());
        cairo_translate(c.cr(), 150 + stage * 300, 500);
        cairo_scale(c.cr(), 0.8, 0.8);
        renderRig(c.cr(), rig, hooks);
        (void)roles;
    }
    c.save(out, path);
}

void makeAnimalPreview(Output& out, Animal a, RigUse use, const std::string& path) {
    const Rig rig = makeRig(a, use);
    Canvas c(560, 640);
    cairo_translate(c.cr(), 280, 610);
    renderRig(c.cr(), rig);
    c.save(out, path);
}

}  // namespace assetgen
