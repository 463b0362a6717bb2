// g++ 12 at -O2 warns falsely about a moved std::variant holding a std::string when the event
// queue grows (the relocation path); the code is sound.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/input/Raycast.h"

namespace zarvo::ui {
namespace {

// Joins the lambdas' call operators into one visitor, so std::visit picks the branch by the
// event's type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// How far the content can travel inside the viewport along each axis (0 when it fits).
Vec2 ScrollRange(const ScrollRect& scroll) {
    const RectTransform* content = scroll.content.get();
    if (!content) return {0, 0};
    const RectTransform* view = scroll.viewport.get();
    if (!view) view = scroll.gameObject().GetComponent<RectTransform>();
    if (!view) return {0, 0};
    // Content 500 high in a viewport 300 high can travel 200. Callers divide by this range, so
    // they must check for 0 first.
    return {std::max(0.f, content->rect.width - view->rect.width),
            std::max(0.f, content->rect.height - view->rect.height)};
}

// The closest scroll view above the object that moves along y (for the wheel), or along either
// axis (for a drag).
ScrollRect* ScrollViewAbove(engine::Object* o, bool verticalOnly) {
    for (; o; o = o->parent()) {
        auto* scroll = input::HandlerAbove<ScrollRect>(o);
        if (!scroll) return nullptr;
        if (scroll->content && (scroll->vertical || (!verticalOnly && scroll->horizontal)))
            return scroll;
        // The loop then steps to this object's parent, so a horizontal-only list inside a vertical
        // one passes the wheel on to the outer view.
        o = &scroll->gameObject();
    }
    return nullptr;
}

void SlideTo(Slider& slider, float x) {
    if (!slider.AcceptsInput()) return;
    const auto box = input::ScreenRect(slider.gameObject());
    if (!box || box->width <= 0) return;
    // In a box at x = 100 and 200 wide, a pointer at 150 gives 0.25. A pointer left of the box
    // gives a negative value, one right of it more than 1.
    slider.SetNormalizedValue((x - box->x) / box->width);
}

}  // namespace

EventSystem::~EventSystem() {
    // The hook's lambda holds `this`, so it must be gone before the object is.
    if (engine_) engine_->RemoveHook(hook_);
}

int EventSystem::Install(engine::Engine& engine) {
    // A second Install moves the hook to the new engine instead of leaving one behind on the old.
    if (engine_) engine_->RemoveHook(hook_);
    engine_ = &engine;
    hook_ = engine.AddHook(engine::Phase::Input, [this] { Process(); });
    return hook_;
}

void EventSystem::SetScreenRoots(std::vector<std::string> names) {
    screenRoots_ = std::move(names);
}

void EventSystem::PointerDown(float x, float y) {
    queue_.push_back(Pointer{Pointer::Down, {x, y}});
}
void EventSystem::PointerMove(float x, float y) {
    queue_.push_back(Pointer{Pointer::Move, {x, y}});
}
void EventSystem::PointerUp(float x, float y) {
    queue_.push_back(Pointer{Pointer::Up, {x, y}});
}
void EventSystem::Wheel(float x, float y, float dy) {
    queue_.push_back(WheelTurn{{x, y}, dy});
}
void EventSystem::KeyDown(Key key, Mods mods) {
    queue_.push_back(KeyPress{key, mods});
}
void EventSystem::TextInput(std::string utf8) {
    queue_.push_back(Typed{std::move(utf8)});
}

void EventSystem::Process() {
    // Events queued by what these events run wait for the next round.
    std::vector<Queued> events = std::exchange(queue_, {});
    // The loop walks its own vector, so a handler that queues an event cannot invalidate the
    // iteration.
    for (const Queued& e : events) Apply(e);
}

void EventSystem::Apply(const Queued& event) {
    std::visit(Overloaded{[this](const Pointer& p) {
                              if (p.kind == Pointer::Down) Down(p.at);
                              if (p.kind == Pointer::Move) Move(p.at);
                              if (p.kind == Pointer::Up) Up(p.at);
                          },
                          [this](const WheelTurn& w) { Scroll(w.at, w.dy); },
                          [this](const KeyPress& k) { OnKey(k.key, k.mods); },
                          [this](const Typed& t) { focus_.Type(t.text); }},
               event);
}

std::vector<engine::Object*> EventSystem::ScreenRoots() const {
    std::vector<engine::Object*> roots;
    if (!engine_) return roots;
    // Goes through the engine's roots rather than the names, which keeps the engine's stacking
    // order for the raycast.
    for (auto& root : engine_->roots())
        if (std::ranges::find(screenRoots_, root->name) != screenRoots_.end())
            roots.push_back(root.get());
    return roots;
}

engine::Object* EventSystem::Hit(Vec2 point) const {
    return input::Raycast(ScreenRoots(), point);
}

void EventSystem::Down(Vec2 at) {
    engine::Object* hit = Hit(at);
    Press press;
    press.start = at;
    press.control = input::HandlerAbove<Selectable>(hit);
    press.slider = dynamic_cast<Slider*>(press.control.get());
    // A slider keeps the drag to itself; anything else in a scroll view can start one.
    if (!press.slider)
        if (ScrollRect* scroll = ScrollViewAbove(hit, false)) {
            // Move works from the position at the press, not from the last event, so both are
            // remembered here.
            press.scroll = scroll;
            press.scrollStart = {scroll->horizontalNormalizedPosition(),
                                 scroll->verticalNormalizedPosition()};
        }
    // Pressing anywhere but the focused field ends its edit.
    if (InputField* f = focus_.field(); f && press.control.get() != f) focus_.Blur();
    // Replaces any earlier press, even one that was never lifted.
    press_ = std::move(press);
    if (Slider* slider = press_->slider.get()) SlideTo(*slider, at.x);
}

void EventSystem::Move(Vec2 at) {
    if (!press_) return;
    Press& p = *press_;
    if (Slider* slider = p.slider.get()) return SlideTo(*slider, at.x);
    ScrollRect* scroll = p.scroll.get();
    // Checked on every move, since the view may have been switched off after the press.
    if (!scroll || !scroll->isActiveAndEnabled()) return;
    const Vec2 moved = at - p.start;
    if (!p.dragging) {
        // A move of (6, 8) is 10 units long and starts a drag; one of exactly 8 does not. Once
        // set, `dragging` stays set, so bringing the pointer back does not turn the drag into a
        // click again.
        if (std::hypot(moved.x, moved.y) <= kDragThreshold) return;
        p.dragging = true;
    }
    // The content follows the pointer from where it was pressed.
    const Vec2 range = ScrollRange(*scroll);
    // With a range of 200 and a start of 0.5, dragging 50 right gives 0.25, while dragging 50 down
    // gives 0.75. The signs differ because the vertical position grows towards the top of the
    // content.
    if (scroll->horizontal && range.x > 0)
        scroll->SetHorizontalNormalizedPosition(p.scrollStart.x - moved.x / range.x);
    if (scroll->vertical && range.y > 0)
        scroll->SetVerticalNormalizedPosition(p.scrollStart.y + moved.y / range.y);
}

void EventSystem::Up(Vec2 at) {
    if (!press_) return;
    // The lift counts as a last move, so a drag or slider ends exactly where the pointer left. A
    // lift beyond the threshold is a drag even if no move came between.
    Move(at);
    Press p = std::move(*press_);
    // Cleared before the control reacts, so code run by the click finds no press in progress.
    press_.reset();
    if (p.dragging || p.slider) return;
    Selectable* control = p.control.get();
    // A click: lifted over the same control it went down on.
    if (!control || input::HandlerAbove<Selectable>(Hit(at)) != control) return;
    // Any other kind of Selectable does nothing on a click.
    if (auto* button = dynamic_cast<Button*>(control))
        button->Press();
    else if (auto* toggle = dynamic_cast<Toggle*>(control))
        toggle->Press();
    else if (auto* field = dynamic_cast<InputField*>(control))
        focus_.Focus(*field);
}

void EventSystem::Scroll(Vec2 at, float dy) {
    ScrollRect* scroll = ScrollViewAbove(Hit(at), true);
    if (!scroll) return;
    const float range = ScrollRange(*scroll).y;
    // With a range of 200, dy = 40 adds 0.2. A view whose content fits does not move, and the turn
    // is not handed to a view further out.
    if (range > 0)
        scroll->SetVerticalNormalizedPosition(scroll->verticalNormalizedPosition() + dy / range);
}

void EventSystem::OnKey(Key key, Mods mods) {
    // Tab is taken here and never reaches the focused field as a key.
    if (key == Key::Tab) return FocusNextField(mods.shift);
    focus_.PressKey(key, mods);
}

void EventSystem::Focus(InputField* field) {
    if (field)
        focus_.Focus(*field);
    else
        focus_.Blur();
}

void EventSystem::FocusNextField(bool backwards) {
    std::vector<InputField*> fields;
    for (engine::Object* root : ScreenRoots()) root->GetComponentsInChildren(fields);
    // A focused field that no longer accepts input drops out too, and the search below then treats
    // it as nothing focused.
    std::erase_if(fields, [](InputField* f) { return !f->AcceptsInput(); });
    if (fields.empty()) return;
    const auto n = static_cast<std::ptrdiff_t>(fields.size());
    const auto at = std::ranges::find(fields, focus_.field()) - fields.begin();
    std::ptrdiff_t next;
    // Stepping back adds n - 1 instead of subtracting 1, so the index never goes negative: of 3
    // fields, going back from 0 gives (0 + 2) % 3 = 2.
    if (at == n)  // nothing focused: the first (or last) field
        next = backwards ? n - 1 : 0;
    else
        next = (at + (backwards ? n - 1 : 1)) % n;
    focus_.Focus(*fields[static_cast<std::size_t>(next)]);
}

}  // namespace zarvo::ui
