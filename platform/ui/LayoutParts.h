// The components of one object that the layout pass reads, found in one scan of its components.
#pragma once

namespace zarvo::engine {
class Object;
}

namespace zarvo::ui {

class AspectRatioFitter;
class ContentSizeFitter;
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class ScrollRect;
class Text;

struct LayoutParts {
    RectTransform* rect = nullptr;
    // The rest count only while enabled; a group or a fitter needs a box of its own.
    HorizontalOrVerticalLayoutGroup* group = nullptr;
    Text* text = nullptr;
    ContentSizeFitter* sizeFitter = nullptr;
    AspectRatioFitter* aspectFitter = nullptr;
    ScrollRect* scroll = nullptr;
};

LayoutParts PartsOf(const engine::Object& object);

}  // namespace zarvo::ui
