#include "platform/ui/AspectRatioFitter.h"

namespace zarvo::ui {

void AspectRatioFitter::SetAspectRatio(float ratio) {
    if (ratio == aspectRatio_) return;
    aspectRatio_ = ratio;
    MarkChanged();
    LayoutSystem::NoteChange();
}

}  // namespace zarvo::ui
