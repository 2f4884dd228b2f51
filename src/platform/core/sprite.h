#pragma once
// A node showing (part of) a picture. Without a picture it draws nothing and only its
// content size counts (hit boxes of buttons work the same either way).

#include "platform/base/image.h"
#include "platform/core/node.h"

namespace loom {

class Sprite : public Node {
  public:
    // Anchor (0.5, 0.5), no picture, content size 0.
    Sprite();
    // The whole picture; content size = picture size.
    explicit Sprite(ImageRef image);
    Sprite(ImageRef image, Rect source);

    const ImageRef& image() const { return image_; }
    // Shows the whole of IMAGE and takes its size as content size.
    void setImage(ImageRef image);
    // Shows SOURCE (picture pixels, top-left origin) of IMAGE; content size = source size.
    void setImage(ImageRef image, Rect source);
    Rect source() const { return source_; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    BlendMode blend() const { return blend_; }
    void setBlend(BlendMode b) { blend_ = b; }

    void draw(DrawList& out, const DrawState& state) const override;

  private:
    ImageRef image_;
    Rect source_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace loom
