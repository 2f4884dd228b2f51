#pragma once
// Image menu items and the menu that holds them. A menu handles its own taps through its
// own swallowing touch listener (scene-graph priority): a touch that begins on an enabled,
// visible item shows the item's pressed picture, and lifting the finger on that item calls
// its tap handler with the item as sender. A hidden menu (itself or an ancestor) or a
// disabled one does not take touches at all.

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/image.h"
#include "platform/core/sprite.h"

namespace loom {

class TouchListener;

class ImageMenuItem : public Sprite {
  public:
    using Handler = std::function<void(Node* sender)>;
    ImageMenuItem(ImageRef normal, ImageRef pressed, Handler onTap);

    void setNormalImage(ImageRef image);
    void setPressedImage(ImageRef image);
    const ImageRef& normalImage() const { return normal_; }
    const ImageRef& pressedImage() const { return pressed_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool pressed() const { return pressedNow_; }

    // Used by the menu.
    void setPressed(bool p);
    void activate();

  private:
    ImageRef normal_, pressed_;
    Handler onTap_;
    bool enabled_ = true;
    bool pressedNow_ = false;
};

class Menu : public Node {
  public:
    // Position (0, 0), anchor (0, 0), full design size, so an item's position is a position
    // in the menu's parent.
    explicit Menu(std::vector<std::shared_ptr<ImageMenuItem>> items = {});

    void addItem(std::shared_ptr<ImageMenuItem> item, int z = 0);
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

    void onEnter() override;

  private:
    ImageMenuItem* itemAt(Point world) const;

    std::shared_ptr<TouchListener> listener_;
    WeakNode<ImageMenuItem> selected_;  // the item under the claimed touch
    bool enabled_ = true;
};

}  // namespace loom
