#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSignature.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureVersion.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RectTransform.h"

namespace zarvo::render {
namespace {

std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Forget(Camera* camera) {
    std::erase(enabledCameras(), camera);
}

int Pixels(float v) {
    return std::isfinite(v) ? static_cast<int>(std::lround(std::max(v, 0.f))) : 0;
}

}  // namespace

Camera::Camera() : output_(std::make_shared<image::Picture>()) {}

Camera::Camera(const Camera& other)
    : Behaviour(other),
      target(other.target),
      depth(other.depth),
      shownBy(other.shownBy),
      output_(std::make_shared<image::Picture>()) {}

Camera::~Camera() {
    Forget(this);
}

void Camera::OnEnable() {
    if (std::find(enabledCameras().begin(), enabledCameras().end(), this) == enabledCameras().end())
        enabledCameras().push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

void Camera::OnDestroy() {
    Forget(this);
}

std::vector<Camera*> Camera::EnabledIn(const engine::Engine& engine) {
    std::vector<Camera*> out;
    for (Camera* c : enabledCameras())
        if (&c->engine() == &engine && c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

bool Camera::Render() {
    engine::Object* root = target.get();
    if (!root || !root->activeInHierarchy()) return false;
    if (ui::LayoutSystem* layout = root->engine().facilities().layout) layout->RunIfDue();
    const std::uint64_t signature = RenderSignature(*root);
    if (painted_ && signature == signature_) return false;

    const auto* rt = root->GetComponent<ui::RectTransform>();
    const ui::Vec2 size =
        rt ? ui::Vec2{rt->rect.width, rt->rect.height} : ui::CanvasOf(root->engine());
    // The camera draws straight into its output, kept in the renderer's layout: no copy, and
    // whatever shows the output uses the pixels as they are.
    const int w = Pixels(size.x), h = Pixels(size.y);
    image::Picture& out = *output_;
    if (out.width != w || out.height != h || out.layout != image::PixelLayout::PremultipliedBgra ||
        surface_.wrapped() != out.rgba.data() || surface_.empty()) {
        out.rgba.assign(
            static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)) * 4,
            0);
        out.width = std::max(w, 0);
        out.height = std::max(h, 0);
        out.layout = image::PixelLayout::PremultipliedBgra;
        out.source.reset();
        surface_.Wrap(out.rgba.data(), out.width, out.height);
    }
    if (!SharedRenderer().Render(*root, surface_)) surface_.Clear();
    MarkTextureChanged(output_);
    signature_ = signature;
    painted_ = true;
    ++renders_;
    return true;
}

}  // namespace zarvo::render
