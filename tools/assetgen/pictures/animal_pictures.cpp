// Writes every part picture of the animals' rigs, and whole-animal previews for review.

#include <string>

#include "kit/canvas.h"
#include "pictures/animals.h"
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

void makeAnimalPreview(Output& out, Animal a, RigUse use, const std::string& path) {
    const Rig rig = makeRig(a, use);
    Canvas c(560, 640);
    cairo_translate(c.cr(), 280, 610);
    renderRig(c.cr(), rig);
    c.save(out, path);
}

}  // namespace assetgen
