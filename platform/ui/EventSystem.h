// Turns the host's pointer, wheel, key and text events into what the screen's controls do:
// clicks on buttons and toggles, slider drags, scrolling, keyboard focus and text editing in
// input fields. One per screen, owned by the host; events are queued as they come and applied in
// the engine's Input phase, in order.
//
// Points are in canvas units from the screen's top-left, y down. Only roots drawn on the screen
// take pointers (a root rendered offscreen by a camera does not); they stack in the engine's
// order, later roots on top.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/input/Clipboard.h"
#include "platform/ui/input/FieldFocus.h"
#include "platform/ui/input/Keys.h"
#include "platform/ui/input/TextEditing.h"

namespace zarvo::engine {
class Engine;
class Object;
}  // namespace zarvo::engine

namespace zarvo::ui {

using input::Selection;

class EventSystem {
  public:
    // How far a pointer moves before a press in a scroll view becomes a drag (and no click).
    static constexpr float kDragThreshold = 8;

    EventSystem() = default;
    // Removes the hook; destroy the event system before its engine.
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Applies the queued events in the engine's Input phase from now on; returns the hook's id.
    int Install(engine::Engine& engine);
    // The names of the roots on the screen (any order).
    void SetScreenRoots(std::vector<std::string> names);

    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    // `dy` moves the content down by that many canvas units (a wheel turned away from the user
    // shows what is above).
    void Wheel(float x, float y, float dy);
    void KeyDown(Key key, Mods mods = {});
    void TextInput(std::string utf8);

    // Applies the queued events now (the Input phase calls it).
    void Process();

    // The field with the keyboard and where its caret and selection are, for drawing.
    InputField* focused() const { return focus_.field(); }
    std::size_t caret() const { return focus_.caret(); }
    Selection selection() const { return focus_.selection(); }
    // Moves the keyboard to a field (nullptr: to none), ending the edit on the previous one.
    void Focus(InputField* field);

    void SetClipboard(Clipboard clipboard) { focus_.clipboard = std::move(clipboard); }

    // The topmost object a pointer at the point would land on (nullptr: none).
    engine::Object* Hit(Vec2 point) const;

  private:
    struct Pointer {
        enum Kind { Down, Move, Up } kind;
        Vec2 at;
    };
    struct WheelTurn {
        Vec2 at;
        float dy;
    };
    struct KeyPress {
        Key key;
        Mods mods;
    };
    struct Typed {
        std::string text;
    };
    using Queued = std::variant<Pointer, WheelTurn, KeyPress, Typed>;

    // What the pointer pressed, until it is lifted.
    struct Press {
        Vec2 start;
        engine::Ref<Selectable> control;  // the closest control to what was hit
        engine::Ref<Slider> slider;       // set when that control is a slider
        engine::Ref<ScrollRect> scroll;   // the scroll view a drag would move
        Vec2 scrollStart;                 // its normalized positions at the press (x, y)
        bool dragging = false;
    };

    void Apply(const Queued& event);
    void Down(Vec2 at);
    void Move(Vec2 at);
    void Up(Vec2 at);
    void Scroll(Vec2 at, float dy);
    void OnKey(Key key, Mods mods);
    void FocusNextField(bool backwards);
    std::vector<engine::Object*> ScreenRoots() const;

    engine::Engine* engine_ = nullptr;
    int hook_ = 0;
    std::vector<std::string> screenRoots_;
    std::vector<Queued> queue_;
    std::optional<Press> press_;
    input::FieldFocus focus_;
};

}  // namespace zarvo::ui
