/*
 * Shows menu items and turns touches into taps. On entering a tree that has a stage, the menu
 * registers a swallowing listener whose handlers find the item under the finger with itemAt(),
 * keep it in selected_ and switch its picture. Lifting the finger on the selected item activates
 * it.
 */
#include "platform/core/menu.h"

#include "platform/core/listener.h"
#include "platform/core/stage.h"
#include "platform/core/view.h"

namespace loom {

// The base receives normal before the member moves from it; bases are initialised first.
ImageMenuItem::ImageMenuItem(ImageRef normal, ImageRef pressed, Handler onTap)
    : Sprite(normal),
      normal_(std::move(normal)),
      pressed_(std::move(pressed)),
      onTap_(std::move(onTap)) {}

void ImageMenuItem::setNormalImage(ImageRef image) {
    normal_ = std::move(image);
    if (!pressedNow_ || !pressed_) setImage(normal_);
}

void ImageMenuItem::setPressedImage(ImageRef image) {
    pressed_ = std::move(image);
    if (pressedNow_) setImage(pressed_ ? pressed_ : normal_);
}

void ImageMenuItem::setPressed(bool p) {
    pressedNow_ = p;
    setImage(p && pressed_ ? pressed_ : normal_);
}

void ImageMenuItem::activate() {
    if (!enabled_ || !onTap_) return;
    Handler handler = onTap_;  // the handler may replace itself
    handler(this);
}

Menu::Menu(std::vector<std::shared_ptr<ImageMenuItem>> items) {
    setContentSize(kDesignSize);
    for (auto& item : items) addItem(std::move(item));
}

void Menu::addItem(std::shared_ptr<ImageMenuItem> item, int z) {
    add(std::move(item), z);
}

// Takes the point into the menu's own space, where the items' bounding boxes lie, and walks the
// children backwards so that the topmost item wins.
ImageMenuItem* Menu::itemAt(Point world) const {
    Point p = toNodeSpace(world);
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<ImageMenuItem*>(it->get());
        if (item && item->visible() && item->enabled() && item->boundingBox().contains(p))
            return item;
    }
    return nullptr;
}

void Menu::onEnter() {
    Stage* st = stage();
    // A removal with cleanup drops the listener; entering again must listen again.
    if ((listener_ && listener_->registered()) || !st) return;
    listener_ = std::make_shared<TouchListener>();
    listener_->swallow = true;
    // The handlers hold a bare this. That works because destroying the node unbinds the listener,
    // and the dispatcher skips unbound listeners.
    listener_->onBegin = [this](const Touch& t) {
        if (!enabled_ || !visibleInTree()) return false;
        ImageMenuItem* item = itemAt(t.location);
        if (!item) return false;
        item->setPressed(true);
        selected_ = item;
        return true;
    };
    // The selection follows the finger: begin on one item, slide to another and lift there, and
    // the second one is activated. Off all items nothing is selected, but the touch stays claimed.
    listener_->onMove = [this](const Touch& t) {
        ImageMenuItem* now = itemAt(t.location);
        ImageMenuItem* was = selected_.get();
        if (now == was) return;
        if (was) was->setPressed(false);
        if (now) now->setPressed(true);
        selected_ = now;
    };
    listener_->onEnd = [this](const Touch& t) {
        // The selection is cleared before the handler runs. An item disabled or hidden meanwhile
        // is no longer found by itemAt(), so it is not activated.
        auto item = selected_.lock();
        selected_ = {};
        if (!item) return;
        item->setPressed(false);
        if (itemAt(t.location) != item.get()) return;  // lifted somewhere else
        // The handler may release this menu: nothing of it is touched afterwards.
        item->activate();
    };
    listener_->onCancel = [this](const Touch&) {
        if (auto item = selected_.lock()) item->setPressed(false);
        selected_ = {};
    };
    st->events().addTouch(listener_, *this);
}

}  // namespace loom
