// Renders a root object's tree into a picture: the slide page's camera draws the page canvas into
// the picture the editor's preview shows and the export captures. The output is one picture for
// the camera's life, rewritten in place and resized to the target's box, so whatever shows it stays
// pointed at it; it is kept premultiplied in the renderer's layout (PixelLayout::PremultipliedBgra)
// and is the very memory the camera draws into. A render is skipped when nothing that decides the
// pixels changed (RenderSignature.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/image/Picture.h"
#include "platform/render/Surface.h"

namespace zarvo::render {

class Camera : public engine::Behaviour<Camera> {
  public:
    Camera();
    // A copy renders the same target into an output of its own.
    Camera(const Camera& other);
    ~Camera() override;

    engine::Ref<engine::Object> target;
    // Cameras render lowest depth first, so one can show another's output.
    int depth = 0;
    // What shows the output, when set: the render pass paints only while it is active, so a
    // picture nobody sees (the page preview before the editor opens) waits until it is shown.
    // Render() itself paints regardless.
    engine::Ref<engine::Object> shownBy;

    const image::PictureRef& output() const { return output_; }

    // Renders the target into the output if it changed since the last render (laying it out
    // first if that is due); true if it painted. Nothing to do without an active target.
    bool Render();
    // The next Render paints even if nothing changed.
    void Invalidate() { painted_ = false; }
    int renderCount() const { return renders_; }
    // The last render as drawn, premultiplied (WritePng takes it as it is): the output's pixels.
    const Surface& surface() const { return surface_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Remap(const engine::RefMap& map) override {
        map(target);
        map(shownBy);
    }

    // The enabled cameras of an engine, lowest depth first (then in the order they came on).
    static std::vector<Camera*> EnabledIn(const engine::Engine& engine);

  private:
    image::PictureRef output_;
    Surface surface_;
    std::uint64_t signature_ = 0;
    bool painted_ = false;
    int renders_ = 0;
};

}  // namespace zarvo::render
