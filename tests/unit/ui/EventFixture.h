// A screen for event system tests: a 720 x 1280 canvas root "Canvas" and an overlay root
// "Overlay", both on the screen, boxes placed by their top-left corners, and the event system
// installed on the engine.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/unit/ui/UiFixture.h"

namespace zarvo::ui::test {

inline void Stretch(RectTransform& rt) {
    rt.anchorMin = Vec2{0, 0};
    rt.anchorMax = Vec2{1, 1};
    rt.offsetMin = Vec2{0, 0};
    rt.offsetMax = Vec2{0, 0};
}

struct EventFixture : UiFixture {
    // Declared after the engine, so it goes first.
    EventSystem events;

    EventFixture() {
        layout.SetCanvasSize({720, 1280});
        events.Install(engine);
        events.SetScreenRoots({"Canvas", "Overlay"});
    }

    engine::Object& Root(const char* name) {
        auto& root = engine.CreateRoot(name);
        Stretch(EnsureRect(root));
        return root;
    }
    // A box whose top-left corner is x, y from its parent's top-left.
    static engine::Object& Box(engine::Object& parent, const char* name, float x, float y, float w,
                               float h) {
        auto& o = parent.AddChild(name);
        auto& rt = EnsureRect(o);
        rt.anchorMin = Vec2{0, 1};
        rt.anchorMax = Vec2{0, 1};
        rt.offsetMin = Vec2{x, -y - h};
        rt.offsetMax = Vec2{x + w, -y};
        return o;
    }
    static engine::Object& Panel(engine::Object& parent, const char* name, float x, float y,
                                 float w, float h) {
        auto& o = Box(parent, name, x, y, w, h);
        o.AddComponent<Image>();
        return o;
    }
    static Button& ButtonAt(engine::Object& parent, const char* name, float x, float y, float w,
                            float h, int* clicks) {
        auto& button = Panel(parent, name, x, y, w, h).AddComponent<Button>();
        button.onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    static InputField& FieldAt(engine::Object& parent, const char* name, float x, float y, float w,
                               float h) {
        return Panel(parent, name, x, y, w, h).AddComponent<InputField>();
    }

    // Lays the screen out for the events (they come before the frame's own layout), then runs a
    // frame that applies them.
    void Run() {
        layout.ForceUpdateCanvases();
        engine.Frame();
    }
    void Click(float x, float y) {
        events.PointerDown(x, y);
        events.PointerUp(x, y);
        Run();
    }
    void Type(const std::string& text) {
        events.TextInput(text);
        Run();
    }
    void Press(Key key, Mods mods = {}) {
        events.KeyDown(key, mods);
        Run();
    }
};

}  // namespace zarvo::ui::test
