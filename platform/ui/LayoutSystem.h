// The layout pass: turns anchors and offsets into each RectTransform's `rect` and lets layout
// groups place their children. It runs in the engine's Layout phase when something that moves
// boxes changed (a property marked dirty, or the object tree's structure), and on demand.
//
// The pass covers anchors, offsets and pivots; horizontal and vertical layout groups sizing their
// children from what those ask for (labels measured through the installed TextMeasurer);
// content size fitters; aspect ratio fitters; and scroll rects moving their content inside
// their viewports. It only computes `rect`s: the anchors and offsets a screen set stay as set.
#pragma once

#include "platform/ui/Geometry.h"

namespace zarvo::engine {
class Engine;
class Object;
}  // namespace zarvo::engine

namespace zarvo::ui {

class RectTransform;

class LayoutSystem {
  public:
    // Runs the pass in the engine's Layout phase whenever it is due; returns the hook's id.
    static int Install(engine::Engine& engine);

    static void MarkDirty();
    // Only the tree of `within`'s root needs the pass (a group switched off and on): the next
    // pass lays out that root alone unless something else made the whole screen dirty.
    static void MarkDirty(const engine::Object& within);
    static bool dirty();

    // Lays out everything under the engine's roots if something moved boxes since the last
    // pass; true if it ran (counted with the Layout phase's passes).
    static bool RunIfDue(engine::Engine& engine);

    // Lays out everything under the current engine's roots now.
    static void ForceUpdateCanvases();
    // Lays out `rect` (unless a layout group above places it) and everything under it, now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);

    // How many times the two calls above ran.
    static int passCount();
    // How many passes the Layout phase ran.
    static int framePassCount();

    // The size of the screen the root RectTransforms are laid out in.
    static void SetCanvasSize(Vec2 size);
    static Vec2 canvasSize();
};

// Effect of tracked properties that move boxes: a real change marks the layout dirty.
struct AffectsLayout {
    template <class T>
    static T Adjust(T value) {
        return value;
    }
    static void Changed() { LayoutSystem::MarkDirty(); }
};

}  // namespace zarvo::ui
