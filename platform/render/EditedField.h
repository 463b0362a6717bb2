// The input field a component is, when it is one: the renderer draws the caret and selection of
// a field that has the keyboard, and the render signature counts the field's edit state.
#pragma once

#include <cstdint>

namespace zarvo::engine {
class Component;
}
namespace zarvo::ui {
class InputField;
}

namespace zarvo::render {

// `kinds` is ui::KindsOf(component). Found once per concrete type: the walks meet every control
// of a screen each frame, and a dynamic_cast for each would cost more than the rest of the walk.
const ui::InputField* AsInputField(const engine::Component& component, std::uint32_t kinds);

// Whether the field shows a caret: it has the keyboard and still takes input (as the event
// system sees it).
bool ShowsEdit(const ui::InputField& field);

}  // namespace zarvo::render
