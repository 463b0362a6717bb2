#include "platform/ui/LayoutSystem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/RectTransform.h"

namespace zarvo::ui {
namespace {

struct State {
    bool dirty = true;
    std::vector<const engine::Object*> dirtyRoots;
    int forced = 0;
    int framePasses = 0;
    std::uint64_t seenStructure = ~std::uint64_t{0};
    Vec2 canvas{1920, 1080};
};

State& state() {
    static State s;
    return s;
}

void RunPass(engine::Engine& engine) {
    // Cleared first: a change made while the pass runs (a script reacting to a size) counts.
    state().dirty = false;
    state().dirtyRoots.clear();
    state().seenStructure = engine::Object::StructureVersion();
    for (auto& root : engine.roots())
        if (root->activeInHierarchy()) LayOutRoot(*root, state().canvas);
}

// Lays out the roots marked on their own; roots gone since they were marked are skipped.
void RunRootPasses(engine::Engine& engine) {
    auto marked = std::move(state().dirtyRoots);
    state().dirtyRoots.clear();
    for (auto& root : engine.roots())
        if (root->activeInHierarchy() &&
            std::find(marked.begin(), marked.end(), root.get()) != marked.end())
            LayOutRoot(*root, state().canvas);
}

}  // namespace

int LayoutSystem::Install(engine::Engine& engine) {
    return engine.AddHook(engine::Phase::Layout, [&engine] { RunIfDue(engine); });
}

bool LayoutSystem::RunIfDue(engine::Engine& engine) {
    if (!state().dirty && state().seenStructure == engine::Object::StructureVersion()) {
        if (state().dirtyRoots.empty()) return false;
        ++state().framePasses;
        RunRootPasses(engine);
        return true;
    }
    ++state().framePasses;
    RunPass(engine);
    return true;
}

void LayoutSystem::MarkDirty() {
    state().dirty = true;
}

void LayoutSystem::MarkDirty(const engine::Object& within) {
    const engine::Object* root = &within;
    while (root->parent()) root = root->parent();
    auto& roots = state().dirtyRoots;
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
}

bool LayoutSystem::dirty() {
    return state().dirty || !state().dirtyRoots.empty();
}

void LayoutSystem::ForceUpdateCanvases() {
    ++state().forced;
    if (auto* engine = engine::Engine::Current()) RunPass(*engine);
}

void LayoutSystem::ForceRebuildLayoutImmediate(RectTransform& rect) {
    ++state().forced;
    LayOutFrom(rect, state().canvas);
}

int LayoutSystem::passCount() {
    return state().forced;
}

int LayoutSystem::framePassCount() {
    return state().framePasses;
}

void LayoutSystem::SetCanvasSize(Vec2 size) {
    if (size == state().canvas) return;
    state().canvas = size;
    state().dirty = true;
}

Vec2 LayoutSystem::canvasSize() {
    return state().canvas;
}

}  // namespace zarvo::ui
