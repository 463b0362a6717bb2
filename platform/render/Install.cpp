/*
 * Sets one static measurer for layout and adds a Render hook that holds the engine by reference,
 * so the engine must outlive the hook.
 */
#include "platform/render/Install.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PangoTextMeasurer.h"

namespace zarvo::render {

int Install(engine::Engine& engine) {
    static PangoTextMeasurer measurer;
    ui::TextMeasurer::Install(&measurer);
    return engine.AddHook(engine::Phase::Render, [&engine] {
        for (Camera* camera : Camera::EnabledIn(engine)) camera->Render();
    });
}

}  // namespace zarvo::render
