#pragma once
// The node tree. A parent owns its children (shared_ptr); everything else that wants to
// remember a node holds a raw pointer it knows outlives it, or a WeakNode that can tell
// whether the node still exists.
//
// Contract:
// - Children are kept in local z-order; equal z keep their order of arrival.
// - Negative-z children are drawn before their parent, the others after it; global z-order
//   then re-sorts the whole frame (stable), as does touch priority.
// - A node is "running" while it is part of a scene the stage has entered. Only running
//   nodes step their actions and updates and receive scene-graph touches.
// - Removing a node with cleanup (the default) stops its actions and drops its listeners;
//   releasing the last owner does the same. No call-back of a released node ever runs.
// - Call-backs stored in a node's actions must not hold a shared_ptr to that node (that is
//   a cycle that never frees); capture `this` or a WeakNode instead.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/draw_list.h"
#include "platform/base/geometry.h"
#include "platform/core/color.h"

namespace loom {

class Action;
class Listener;
class Scene;
class Stage;

// What a node's draw hook is given: the cascaded state of the tree above it, itself included.
struct DrawState {
    Affine toWorld;
    float opacity = 1;          // 0..1, own opacity times every ancestor's
    float r = 1, g = 1, b = 1;  // 0..1, own tint times every ancestor's
    // The premultiplied modulation a DrawQuad wants.
    Color4 color() const { return {r * opacity, g * opacity, b * opacity, opacity}; }
};

class Node : public std::enable_shared_from_this<Node> {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree ---
    // Adds CHILD at local z-order Z (after the children of equal z). A child that has a
    // parent already is moved (its actions and listeners kept). Entering a running parent
    // enters the child at once.
    void add(std::shared_ptr<Node> child, int z = 0);
    void remove(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    // First child with this name, or null.
    Node* child(std::string_view name) const;
    // Walks child names separated by '/': "MainBone/faceBone/len". Null if any step fails.
    Node* findPath(std::string_view path) const;
    // The scene this node belongs to (itself for a scene), or null.
    Scene* scene();
    // The stage that scene runs on, or null (a node outside a running scene).
    Stage* stage();

    // --- identity ---
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Set by the scene-file loader on the root of a tree it built ("SpaCat.csb").
    const std::string& sourceFile() const { return sourceFile_; }
    void setSourceFile(std::string file) { sourceFile_ = std::move(file); }

    // --- placement, in the parent's space (design units) ---
    Point position() const { return position_; }
    void setPosition(Point p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    // Fraction of the content size that sits at `position`; (0,0) bottom left.
    Point anchor() const { return anchor_; }
    void setAnchor(Point a) { anchor_ = a; }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Uniform reading; meaningful when x and y scale agree.
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }

    // --- look ---
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Whether this node and every ancestor are visible.
    bool visibleInTree() const;
    int opacity() const { return opacity_; }
    // Clamped to 0..255.
    void setOpacity(int value);
    Color3 color() const { return color_; }
    void setColor(Color3 c) { color_ = c; }
    int localZ() const { return localZ_; }
    // Moves the node behind the other children of equal z that are already there.
    void setLocalZ(int z);
    float globalZ() const { return globalZ_; }
    void setGlobalZ(float z) { globalZ_ = z; }

    // --- transforms ---
    Affine toParent() const;
    Affine toWorld() const;
    Affine fromWorld() const { return toWorld().inverse(); }
    // The content rectangle's axis-aligned box in the parent's space (zero size at scale 0).
    Rect boundingBox() const;
    Point toNodeSpace(Point world) const { return fromWorld().apply(world); }
    Point toWorldSpace(Point local) const { return toWorld().apply(local); }

    // --- lifecycle hooks (no need to call the base) ---
    bool running() const { return running_; }
    virtual void onEnter() {}
    virtual void onEntryTransitionEnd() {}
    virtual void onExit() {}

    // --- actions ---
    // Starts ACTION on this node now (its start values are taken now); it steps while the
    // node is running. An action object runs on one node at a time.
    void run(std::shared_ptr<Action> action);
    void stop(const std::shared_ptr<Action>& action);
    void stopActions();
    size_t runningActions() const;

    // --- per-frame update, for nodes that opt in ---
    void scheduleUpdate() { wantsUpdate_ = true; }
    void unscheduleUpdate() { wantsUpdate_ = false; }
    bool wantsUpdate() const { return wantsUpdate_; }
    virtual void update(double /*dt*/) {}

    // --- drawing ---
    // Emits this node's own quads (not its children's). STATE includes this node.
    virtual void draw(DrawList& /*out*/, const DrawState& /*state*/) const {}

    // --- used by the stage and the event dispatcher ---
    void enterTree();
    void entryTransitionEndTree();
    void exitTree();
    void stepActions(double dt);
    void attachListener(std::shared_ptr<Listener> listener);
    void dropListeners();

  private:
    void cleanupTree();
    void insertChild(std::shared_ptr<Node> child);

    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::string name_;
    std::string sourceFile_;
    int tag_ = -1;
    Point position_;
    Point anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    int opacity_ = 255;
    Color3 color_;
    int localZ_ = 0;
    float globalZ_ = 0;
    bool running_ = false;
    bool wantsUpdate_ = false;
    std::vector<std::shared_ptr<Action>> actions_;
    std::uint64_t actionEpoch_ = 0;  // bumped by stopActions, so a step in progress notices
    std::vector<std::shared_ptr<Listener>> listeners_;
};

// A non-owning reference that knows whether its node still exists.
template <class T = Node>
class WeakNode {
  public:
    WeakNode() = default;
    // From a raw pointer held by the caller; dead at once if no shared_ptr owns the node.
    WeakNode(T* node) {  // NOLINT: implicit on purpose
        if (node) ref_ = std::static_pointer_cast<T>(node->weak_from_this().lock());
    }
    WeakNode(const std::shared_ptr<T>& node) : ref_(node) {}  // NOLINT
    // Null once the node has been released.
    T* get() const { return ref_.lock().get(); }
    std::shared_ptr<T> lock() const { return ref_.lock(); }
    bool alive() const { return !ref_.expired(); }
    explicit operator bool() const { return alive(); }

  private:
    std::weak_ptr<T> ref_;
};

using NodeRef = WeakNode<Node>;

}  // namespace loom
