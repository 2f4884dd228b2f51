/*
 * Shows a rectangle of a picture stretched over the node's content size. Setting a picture resets
 * that size to the source's, so a custom size must be set afterwards.
 */
#include "platform/core/sprite.h"

#include "platform/core/quad.h"

namespace loom {

Sprite::Sprite() {
    setAnchor({0.5f, 0.5f});
}

Sprite::Sprite(ImageRef image) : Sprite() {
    setImage(std::move(image));
}

Sprite::Sprite(ImageRef image, Rect source) : Sprite() {
    setImage(std::move(image), source);
}

void Sprite::setImage(ImageRef image) {
    // Measured before IMAGE is moved away; null gives an empty source.
    Rect whole =
        image ? Rect(0, 0, static_cast<float>(image->width), static_cast<float>(image->height))
              : Rect();
    setImage(std::move(image), whole);
}

void Sprite::setImage(ImageRef image, Rect source) {
    image_ = std::move(image);
    source_ = source;
    setContentSize(source.size);
}

void Sprite::draw(DrawList& out, const DrawState& state) const {
    if (!image_ || source_.empty()) return;
    Size cs = contentSize();
    DrawQuad q = makeQuad(state.toWorld, {0, 0, cs.width, cs.height}, image_.get(), source_,
                          state.color(), flipX_, flipY_);
    q.blend = blend_;
    if (!out.reachesVisibleArea(q)) return;
    out.add(q);
    // The quad carries just a raw picture pointer, so the list gets the ImageRef too.
    out.retain(image_);
}

}  // namespace loom
