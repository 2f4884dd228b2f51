#pragma once
// Input as plain events. The runner (window, headless driver, later the Android host) feeds
// the stage's InputQueue; the stage delivers the queue once a frame, in order.

#include <vector>

#include "platform/base/geometry.h"

namespace loom {

// The back key and the keys the desktop treats as it.
enum class Key { Back, Escape, Backspace };

// One finger (the game is single-touch). Locations in design units.
struct Touch {
    int id = 0;
    Point location;
    Point previous;  // the location of the event before (the begin's own for a begin)
    Point start;     // where the finger went down
};

struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyRelease };
    Kind kind = Kind::TouchDown;
    Point viewPoint;  // view pixels, top-left origin (touch kinds)
    int touchId = 0;
    Key key = Key::Back;
};

class InputQueue {
  public:
    void push(const InputEvent& e) { events_.push_back(e); }
    void touchDown(Point viewPoint, int id = 0) {
        push({InputEvent::Kind::TouchDown, viewPoint, id});
    }
    void touchMove(Point viewPoint, int id = 0) {
        push({InputEvent::Kind::TouchMove, viewPoint, id});
    }
    void touchUp(Point viewPoint, int id = 0) { push({InputEvent::Kind::TouchUp, viewPoint, id}); }
    void touchCancel(Point viewPoint, int id = 0) {
        push({InputEvent::Kind::TouchCancel, viewPoint, id});
    }
    void keyRelease(Key k) { push({InputEvent::Kind::KeyRelease, {}, 0, k}); }
    bool empty() const { return events_.empty(); }
    // Hands over everything queued so far.
    std::vector<InputEvent> take() {
        std::vector<InputEvent> out;
        out.swap(events_);
        return out;
    }
    void clear() { events_.clear(); }

  private:
    std::vector<InputEvent> events_;
};

}  // namespace loom
