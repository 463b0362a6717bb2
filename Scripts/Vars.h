// The component of one slide edit box: its transition, its buttons and its two text fields.
// Every copy of the template box starts with the template's values; references into the template
// point into the copy.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/image/Picture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace zarvo {

class Vars : public engine::Behaviour<Vars> {
  public:
    std::string ContentTransition = "None";
    engine::Ref<ui::Button> TransitionButton;  // carries the IconButton that shows the transition
    engine::Ref<ui::Button> MoveUpButton;
    engine::Ref<ui::Button> MoveDownButton;
    image::PictureRef noTransitionIcon;
    image::PictureRef hasTransitionIcon;
    engine::Ref<ui::InputField> TitleField;
    engine::Ref<ui::InputField> DescriptionField;

    void Remap(const engine::RefMap& map) override {
        map(TransitionButton);
        map(MoveUpButton);
        map(MoveDownButton);
        map(TitleField);
        map(DescriptionField);
    }
};

}  // namespace zarvo
