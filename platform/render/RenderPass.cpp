/*
 * Keeps a Render hook in the engine for this object's lifetime; a camera is skipped when the
 * object it is shown by is inactive.
 */
#include "platform/render/RenderPass.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace zarvo::render {

RenderPass::RenderPass(engine::Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(engine::Phase::Render, [this] {
        for (Camera* camera : Camera::EnabledIn(engine_)) {
            const engine::Object* viewer = camera->shownBy.get();
            if (!viewer || viewer->activeInHierarchy()) camera->Render();
        }
    });
}

RenderPass::~RenderPass() {
    // The hook captures `this`, so it must not outlive the object.
    engine_.RemoveHook(hook_);
}

}  // namespace zarvo::render
