/*
 * Builds the actions a node can run: waits, call-backs, changes of one property, and composites
 * that arrange them in time. A composite turns its own time into a local time for each child and
 * passes it on by seek(), so the children's own step() plays no part. A child has to be started
 * before it is sought, because start is where a tween reads the value it sets out from. Call-backs
 * may stop the composite that is running them, so the loops that play forward test isStopped()
 * before going on.
 */
#include "platform/core/actions.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/progress_bar.h"

namespace loom {
namespace {

// Adds nothing but its length, which a sequence counts when it places the steps after it.
class Wait : public TimedAction {
  public:
    using TimedAction::TimedAction;
    void seek(double) override {}
};

// Has no length, so the first seek makes the call. Further seeks do nothing until a new start arms
// it again, which is how a call inside a repeat runs once a round.
class Call : public TimedAction {
  public:
    explicit Call(std::function<void()> fn) : TimedAction(0), fn_(std::move(fn)) {}
    void start(Node& target) override {
        TimedAction::start(target);
        fired_ = false;
    }
    void seek(double) override {
        if (fired_ || isStopped()) return;
        // Set before the call, so a call-back that leads back to this seek does not run a second
        // time.
        fired_ = true;
        if (fn_) fn_();
    }

  private:
    std::function<void()> fn_;
    bool fired_ = false;
};

double totalOf(const std::vector<TimedPtr>& steps) {
    double sum = 0;
    for (auto& s : steps) sum += s->duration();
    return sum;
}

// Positions are absolute (each step's start is the sum of the durations before it), so
// leftover time carries from step to step without drift.
class Sequence : public TimedAction {
  public:
    // The base is built first, so totalOf reads the list before the move empties it.
    explicit Sequence(std::vector<TimedPtr> steps)
        : TimedAction(totalOf(steps)), steps_(std::move(steps)) {
        // Steps of 1, 0.5 and 2 seconds start at 0, 1 and 1.5, and the whole lasts 3.5.
        double at = 0;
        for (auto& s : steps_) {
            starts_.push_back(at);
            at += s->duration();
        }
    }

    void start(Node& target) override {
        TimedAction::start(target);
        index_ = 0;
        begun_ = false;
        pos_ = 0;
    }

    // A time behind the last one first rewinds the later steps; either way forward() then puts the
    // step in progress at its local time.
    void seek(double t) override {
        if (isStopped()) return;
        t = std::max(0.0, t);
        if (t < pos_) back(t);
        pos_ = t;
        forward(t);
    }

  protected:
    void onStop() override {
        // Steps before this one are done and those after it have not been started, so only this
        // one can need the stop.
        if (index_ < steps_.size() && begun_) steps_[index_]->stop();
    }

  private:
    // Finishes each step before starting the next, so a tween sets out from where the one before
    // it left the node. With one-second steps, a seek from 0.9 to 1.2 gives the first seek(1),
    // starts the second and gives it seek(0.2).
    void forward(double t) {
        while (index_ < steps_.size()) {
            TimedAction& s = *steps_[index_];
            if (!begun_) {
                s.start(*target());
                begun_ = true;
            }
            double local = t - starts_[index_];
            double d = s.duration();
            // A step of no length never passes this test, so a call runs and the loop moves on
            // within the same seek.
            if (local < d - kTimeEpsilon) {
                s.seek(local);
                return;
            }
            // Its full duration, not the local time, which may lie past the end or a hair before
            // it.
            s.seek(d);
            if (isStopped()) return;  // a call-back stopped us
            ++index_;
            begun_ = false;
        }
    }

    // Only eases go back in time: undo the steps after T, latest first.
    void back(double t) {
        // Finds the last step that starts at or before T; of steps sharing a start time, the later
        // one wins.
        size_t k = 0;
        while (k + 1 < steps_.size() && starts_[k + 1] <= t) ++k;
        // After the end index_ is one past the last step, so it is brought back into range. With
        // no steps at all, size() - 1 wraps to a huge number and min still gives 0.
        size_t last = std::min(index_, steps_.size() - 1);
        for (size_t i = last; i > k; --i) {
            if (i < index_ || begun_) steps_[i]->seek(0);
        }
        // Marking step k as begun keeps forward() from starting it again, which would take new
        // start values in the middle of the change. From 1.5 back to 0.4 with one-second steps,
        // the second is sought to 0, then forward() puts the first at 0.4.
        if (k < index_) {
            index_ = k;
            begun_ = true;  // step k has been started before
        }
    }

    std::vector<TimedPtr> steps_;
    std::vector<double> starts_;
    size_t index_ = 0;    // the step in progress; those before it are done
    bool begun_ = false;  // whether steps_[index_] has been started
    double pos_ = 0;
};

class Spawn : public TimedAction {
  public:
    explicit Spawn(std::vector<TimedPtr> parts) : TimedAction(longest(parts)), parts_(parts) {}

    void start(Node& target) override {
        TimedAction::start(target);
        for (auto& p : parts_) p->start(target);
    }
    // Parts of 1 and 2 seconds at 1.5 get 1 and 1.5. A part that has ended is put at its end again
    // on each later seek, so it goes on setting its property until the longest part is done.
    void seek(double t) override {
        for (auto& p : parts_) {
            // Tested before each part, since a call-back in the one before may have stopped the
            // whole.
            if (isStopped()) return;
            p->seek(std::clamp(t, 0.0, p->duration()));
        }
    }

  protected:
    void onStop() override {
        for (auto& p : parts_) p->stop();
    }

  private:
    static double longest(const std::vector<TimedPtr>& parts) {
        double m = 0;
        for (auto& p : parts) m = std::max(m, p->duration());
        return m;
    }
    std::vector<TimedPtr> parts_;
};

class Repeat : public TimedAction {
  public:
    // The length is worked out before inner is moved into its member. Inner must not be null, and
    // a negative count is taken as 0.
    Repeat(TimedPtr inner, int times)
        : TimedAction(inner->duration() * std::max(0, times)),
          inner_(std::move(inner)),
          times_(std::max(0, times)) {}

    void start(Node& target) override {
        TimedAction::start(target);
        round_ = 0;
        if (times_ > 0) inner_->start(target);
    }
    void seek(double t) override {
        if (isStopped() || times_ == 0) return;
        double d = inner_->duration();
        // The last round at its end is the answer for a time at or past the total, and for an
        // inner of no length, whose rounds then all run in one seek.
        int k = times_ - 1;
        double local = d;
        if (d > 0) {
            // With an inner of 2 seconds run 3 times, 4.5 gives round 2 at 0.5, counting from 0; 6
            // gives 3, which is past the last round, so the values above stand.
            int r = static_cast<int>(std::floor((t + kTimeEpsilon) / d));
            if (r < times_) k = std::max(0, r), local = std::max(0.0, t - k * d);
        }
        if (k < round_) {
            inner_->seek(0);
            round_ = k;
        }
        // Rounds passed over are still played to their end and started anew one by one, so their
        // calls run and relative moves add up even when one seek spans several rounds.
        while (round_ < k) {
            inner_->seek(d);
            if (isStopped()) return;
            ++round_;
            inner_->start(*target());
        }
        inner_->seek(local);
    }

  protected:
    void onStop() override { inner_->stop(); }

  private:
    TimedPtr inner_;
    int times_;
    int round_ = 0;
};

// Its step never reports done, so it goes on until it is stopped.
class RepeatForever : public Action {
  public:
    explicit RepeatForever(TimedPtr inner) : inner_(std::move(inner)) {}

    void start(Node& target) override {
        Action::start(target);
        inner_->start(target);
        elapsed_ = 0;
    }
    StepResult step(double dt) override {
        double d = inner_->duration();
        // The loop below would never end with an inner of no length, so that runs once a step
        // instead.
        if (d <= kTimeEpsilon) {
            inner_->seek(d);
            if (!isStopped()) inner_->start(*target());
            return {};
        }
        elapsed_ += dt;
        // One long step may hold several rounds: an inner of 0.5 seconds and a dt of 1.2 end two
        // of them and leave 0.2 for the third.
        while (elapsed_ >= d - kTimeEpsilon) {
            inner_->seek(d);
            if (isStopped()) return {};
            // Subtracted, not reset, so the rounds keep time whatever the frame length; max covers
            // a round ended a hair early.
            elapsed_ = std::max(0.0, elapsed_ - d);
            inner_->start(*target());
        }
        inner_->seek(elapsed_);
        return {};
    }

  protected:
    void onStop() override { inner_->stop(); }

  private:
    TimedPtr inner_;
    double elapsed_ = 0;
};

// The fraction is not clamped, so an ease that overshoots carries the value past its goal.
float lerp(float a, float b, float f) {
    return a + (b - a) * f;
}

class MoveTo : public Tween {
  public:
    MoveTo(double s, Point to, bool relative) : Tween(s), goal_(to), relative_(relative) {}
    void begin(Node& n) override {
        from_ = n.position();
        // Worked out at each start, not when the action is made: a move by 5 from 10 goes to 15,
        // and when repeated goes on to 20.
        to_ = relative_ ? from_ + goal_ : goal_;
    }
    void apply(Node& n, float f) override {
        n.setPosition(lerp(from_.x, to_.x, f), lerp(from_.y, to_.y, f));
    }

  private:
    Point goal_, from_, to_;
    bool relative_;
};

class ScaleTo : public Tween {
  public:
    ScaleTo(double s, float sx, float sy) : Tween(s), toX_(sx), toY_(sy) {}
    void begin(Node& n) override { fromX_ = n.scaleX(), fromY_ = n.scaleY(); }
    void apply(Node& n, float f) override {
        n.setScale(lerp(fromX_, toX_, f), lerp(fromY_, toY_, f));
    }

  private:
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

// Straight from the start angle to the goal, the long way round if that is what the
// numbers say: a spin to 360 spins.
class RotateTo : public Tween {
  public:
    RotateTo(double s, float deg) : Tween(s), to_(deg) {}
    void begin(Node& n) override { from_ = n.rotation(); }
    void apply(Node& n, float f) override { n.setRotation(lerp(from_, to_, f)); }

  private:
    float to_, from_ = 0;
};

class FadeTo : public Tween {
  public:
    FadeTo(double s, int opacity)
        : Tween(s), to_(static_cast<float>(std::clamp(opacity, 0, 255))) {}
    void begin(Node& n) override { from_ = static_cast<float>(n.opacity()); }
    void apply(Node& n, float f) override {
        // Rounded to the nearest step, not cut off: halfway from 255 to 0 is 127.5, which becomes
        // 128.
        n.setOpacity(static_cast<int>(std::lround(lerp(from_, to_, f))));
    }

  private:
    float to_, from_ = 255;
};

class TintTo : public Tween {
  public:
    TintTo(double s, Color3 c) : Tween(s), to_(c) {}
    void begin(Node& n) override { from_ = n.color(); }
    void apply(Node& n, float f) override {
        // Clamped before the narrowing, which would wrap: 200 to 250 at fraction 1.2 is 260, held
        // at 255.
        auto ch = [f](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(std::clamp(std::lround(lerp(a, b, f)), 0L, 255L));
        };
        n.setColor({ch(from_.r, to_.r), ch(from_.g, to_.g), ch(from_.b, to_.b)});
    }

  private:
    Color3 to_, from_;
};

class ProgressTo : public Tween {
  public:
    ProgressTo(double s, float percent) : Tween(s), to_(percent) {}
    void begin(Node& n) override {
        // Null when the node is not a progress bar; the action then takes its time without any
        // effect.
        bar_ = dynamic_cast<ProgressBar*>(&n);
        from_ = bar_ ? bar_->percentage() : 0;
    }
    void apply(Node&, float f) override {
        if (bar_) bar_->setPercentage(lerp(from_, to_, f));
    }

  private:
    float to_, from_ = 0;
    ProgressBar* bar_ = nullptr;
};

// The composites use their children without testing them, so nulls are dropped here and callers
// may list steps that are not there.
std::vector<TimedPtr> withoutNulls(std::vector<TimedPtr> v) {
    std::erase(v, nullptr);
    return v;
}

}  // namespace

TimedPtr wait(double seconds) {
    return std::make_shared<Wait>(seconds);
}
TimedPtr call(std::function<void()> fn) {
    return std::make_shared<Call>(std::move(fn));
}
// An empty list gives a sequence of no length, which ends in its first step.
TimedPtr sequence(std::vector<TimedPtr> steps) {
    return std::make_shared<Sequence>(withoutNulls(std::move(steps)));
}
TimedPtr spawn(std::vector<TimedPtr> parts) {
    return std::make_shared<Spawn>(withoutNulls(std::move(parts)));
}
TimedPtr repeat(TimedPtr action, int times) {
    // A null action becomes a wait of no length, so the result can still go into a sequence.
    if (!action) return wait(0);
    return std::make_shared<Repeat>(std::move(action), times);
}
ActionPtr repeatForever(TimedPtr action) {
    // Unlike repeat(), this passes null on as null.
    if (!action) return nullptr;
    return std::make_shared<RepeatForever>(std::move(action));
}
TimedPtr moveTo(double s, Point to) {
    return std::make_shared<MoveTo>(s, to, false);
}
TimedPtr moveBy(double s, Point by) {
    return std::make_shared<MoveTo>(s, by, true);
}
TimedPtr scaleTo(double s, float scale) {
    return std::make_shared<ScaleTo>(s, scale, scale);
}
TimedPtr scaleTo(double s, float sx, float sy) {
    return std::make_shared<ScaleTo>(s, sx, sy);
}
TimedPtr rotateTo(double s, float degrees) {
    return std::make_shared<RotateTo>(s, degrees);
}
// Sets out from the opacity the node has at the start, not from 0, so a node already at 255 shows
// no fade.
TimedPtr fadeIn(double s) {
    return std::make_shared<FadeTo>(s, 255);
}
TimedPtr fadeOut(double s) {
    return std::make_shared<FadeTo>(s, 0);
}
TimedPtr fadeTo(double s, int opacity) {
    return std::make_shared<FadeTo>(s, opacity);
}
TimedPtr tintTo(double s, Color3 color) {
    return std::make_shared<TintTo>(s, color);
}
TimedPtr progressTo(double s, float percent) {
    return std::make_shared<ProgressTo>(s, percent);
}

}  // namespace loom
