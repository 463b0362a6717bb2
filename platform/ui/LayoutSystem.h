// The layout pass of one engine: turns anchors and offsets into each RectTransform's `rect` and
// lets layout groups place their children. It runs in the engine's Layout phase when something
// that moves boxes changed (a widget property, the object tree's structure, the canvas, the text
// measurer), and on demand.
//
// The pass covers anchors, offsets and pivots; horizontal and vertical layout groups sizing their
// children from what those ask for (labels measured through the engine's TextMeasurer, see
// Facilities); content size fitters; aspect ratio fitters; and scroll rects moving their content
// inside their viewports. It only computes `rect`s: the anchors and offsets a screen set stay as
// set.
//
// Widget properties do not know their engine, so a change to one is counted process-wide
// (NoteChange) and every layout system that has not seen the count yet lays out again: at worst
// an extra pass in another engine, never a missed one. Frame loop only; make it after the engine
// and destroy it before the engine.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace zarvo::engine {
class Engine;
class Object;
}  // namespace zarvo::engine

namespace zarvo::ui {

class RectTransform;
class Text;
class TextMeasurer;

// Where roots are laid out when no canvas size was set.
inline constexpr Vec2 kDefaultCanvas{1920, 1080};

class LayoutSystem {
  public:
    // Runs the pass in the engine's Layout phase whenever it is due.
    explicit LayoutSystem(engine::Engine& engine);
    ~LayoutSystem();
    LayoutSystem(const LayoutSystem&) = delete;
    LayoutSystem& operator=(const LayoutSystem&) = delete;

    // Something that moves boxes changed, in whichever engine: every layout system lays out again.
    static void NoteChange();

    void MarkDirty() { dirty_ = true; }
    // Only the tree of `within`'s root needs the pass (a group switched off and on): the next
    // pass lays out that root alone unless something else made the whole screen dirty.
    void MarkDirty(const engine::Object& within);
    bool dirty() const;

    // Lays out everything under the engine's roots if something moved boxes since the last
    // pass; true if it ran (counted with the Layout phase's passes).
    bool RunIfDue();

    // Lays out everything under the engine's roots now.
    void ForceUpdateCanvases();
    // Lays out `rect` (unless a layout group above places it) and everything under it, now.
    void ForceRebuildLayoutImmediate(RectTransform& rect);

    // How many times the two calls above ran.
    int passCount() const { return forced_; }
    // How many passes the Layout phase ran.
    int framePassCount() const { return framePasses_; }

    // The size of the screen the root RectTransforms are laid out in.
    void SetCanvasSize(Vec2 size);
    Vec2 canvasSize() const { return canvas_; }

    // The size of the label's text set out at most `maxWidth` wide, through the engine's text
    // measurer (an estimate from the font size without one), remembered per label until the
    // label changes: a pass asks for the same sizes many times, and shaping is costly.
    Vec2 Measure(const Text& text, float maxWidth);

  private:
    struct MeasureCache;
    void RunPass();
    void RunRootPasses();
    TextMeasurer& Measurer();

    engine::Engine& engine_;
    int hook_ = 0;
    bool dirty_ = true;
    std::vector<const engine::Object*> dirtyRoots_;
    int forced_ = 0;
    int framePasses_ = 0;
    std::uint64_t seenStructure_ = ~std::uint64_t{0};
    std::uint64_t seenChanges_ = ~std::uint64_t{0};
    Vec2 canvas_ = kDefaultCanvas;
    std::unique_ptr<MeasureCache> measured_;
};

// The canvas of the engine's layout system; kDefaultCanvas when it has none.
Vec2 CanvasOf(const engine::Engine& engine);

// Effect of tracked properties that move boxes: a real change makes the layout due.
struct AffectsLayout {
    template <class T>
    static T Adjust(T value) {
        return value;
    }
    static void Changed() { LayoutSystem::NoteChange(); }
};

}  // namespace zarvo::ui
