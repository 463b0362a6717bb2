// The renderer's part of the frame loop: in the engine's Render phase every enabled camera of the
// engine renders, lowest depth first, each only when its target changed. The app runtime makes
// one per engine beside the Pango text measurer (PangoTextMeasurer) that the layout pass sets
// text with. Frame loop only; make it after the engine and destroy it before the engine.
#pragma once

namespace zarvo::engine {
class Engine;
}

namespace zarvo::render {

class RenderPass {
  public:
    explicit RenderPass(engine::Engine& engine);
    ~RenderPass();
    RenderPass(const RenderPass&) = delete;
    RenderPass& operator=(const RenderPass&) = delete;

  private:
    engine::Engine& engine_;
    int hook_ = 0;
};

}  // namespace zarvo::render
