// Puts the renderer to work in an engine: the layout pass measures text with Pango
// (PangoTextMeasurer), and in the Render phase every enabled camera of the engine renders, lowest
// depth first, each only when its target changed.
#pragma once

namespace zarvo::engine {
class Engine;
}

namespace zarvo::render {

// Returns the Render hook's id (Engine::RemoveHook takes it away; the measurer stays).
int Install(engine::Engine& engine);

}  // namespace zarvo::render
