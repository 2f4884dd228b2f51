/*
 * Builds the stage on the context's game-thread queue, then gives it the context.
 */
#include "platform/app/application.h"

namespace loom {

Application::Application(Context& context, Size surface)
    : context_(context), stage_(surface, &context.gameThread()) {
    stage_.setContext(&context_);
}

Application::~Application() = default;

}  // namespace loom
