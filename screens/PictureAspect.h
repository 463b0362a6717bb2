// Keeps an aspect-ratio fitter at the proportions of the picture its raw image shows, so the page
// shows a slide's picture undistorted whatever its size.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/RawImage.h"

namespace zarvo::screens {

class PictureAspect : public engine::Behaviour<PictureAspect> {
  public:
    void Update() override {
        auto* view = gameObject().GetComponent<ui::RawImage>();
        auto* fitter = gameObject().GetComponent<ui::AspectRatioFitter>();
        if (!view || !fitter) return;
        const auto& picture = view->texture();
        if (picture.get() == seen_) return;
        seen_ = picture.get();
        if (picture && picture->width > 0 && picture->height > 0)
            fitter->SetAspectRatio(static_cast<float>(picture->width) /
                                   static_cast<float>(picture->height));
    }

  private:
    const image::Picture* seen_ = nullptr;
};

}  // namespace zarvo::screens
