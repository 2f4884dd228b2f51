#pragma once
// A full-screen node: origin at the bottom left, content size = the design size.

#include "platform/core/node.h"
#include "platform/core/view.h"

namespace loom {

class Layer : public Node {
  public:
    Layer() { setContentSize(kDesignSize); }
};

}  // namespace loom
