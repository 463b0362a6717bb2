#include "platform/ui/LayoutSystem.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"

namespace zarvo::ui {
namespace {

// Counts changes of box-moving widget properties in the whole process (see the header).
std::uint64_t g_changes = 0;

struct Remembered {
    std::weak_ptr<char> alive;
    std::uint64_t version = 0;
    std::array<std::pair<float, Vec2>, 4> sizes{};
    int count = 0, next = 0;
};

}  // namespace

struct LayoutSystem::MeasureCache {
    const TextMeasurer* measurer = nullptr;  // the one the sizes came from
    EstimatingMeasurer estimate;
    std::unordered_map<const Text*, Remembered> byLabel;
    std::size_t sweepAt = 256;

    // Labels that are gone leave entries behind; drop them once the table has doubled.
    void SweepIfDue() {
        if (byLabel.size() < sweepAt) return;
        std::erase_if(byLabel, [](const auto& kv) { return kv.second.alive.expired(); });
        sweepAt = std::max<std::size_t>(256, byLabel.size() * 2);
    }
};

Vec2 CanvasOf(const engine::Engine& engine) {
    const LayoutSystem* layout = engine.facilities().layout;
    return layout ? layout->canvasSize() : kDefaultCanvas;
}

void LayoutSystem::NoteChange() {
    ++g_changes;
}

LayoutSystem::LayoutSystem(engine::Engine& engine)
    : engine_(engine), measured_(std::make_unique<MeasureCache>()) {
    hook_ = engine_.AddHook(engine::Phase::Layout, [this] { RunIfDue(); });
}

// Groups switched off while the engine's objects are torn down ask the record for the layout
// system: it must not point at one that has gone.
LayoutSystem::~LayoutSystem() {
    engine_.RemoveHook(hook_);
    if (engine_.facilities().layout == this) engine_.facilities().layout = nullptr;
}

void LayoutSystem::MarkDirty(const engine::Object& within) {
    const engine::Object* root = &within;
    while (root->parent()) root = root->parent();
    if (std::find(dirtyRoots_.begin(), dirtyRoots_.end(), root) == dirtyRoots_.end())
        dirtyRoots_.push_back(root);
}

bool LayoutSystem::dirty() const {
    return dirty_ || seenChanges_ != g_changes || !dirtyRoots_.empty();
}

void LayoutSystem::RunPass() {
    Measurer();  // settles which measurer this pass uses
    // Cleared first: a change made while the pass runs (a script reacting to a size) counts.
    dirty_ = false;
    dirtyRoots_.clear();
    seenStructure_ = engine::Object::StructureVersion();
    seenChanges_ = g_changes;
    for (auto& root : engine_.roots())
        if (root->activeInHierarchy()) LayOutRoot(*root, canvas_);
}

// Lays out the roots marked on their own; roots gone since they were marked are skipped.
void LayoutSystem::RunRootPasses() {
    auto marked = std::move(dirtyRoots_);
    dirtyRoots_.clear();
    for (auto& root : engine_.roots())
        if (root->activeInHierarchy() &&
            std::find(marked.begin(), marked.end(), root.get()) != marked.end())
            LayOutRoot(*root, canvas_);
}

bool LayoutSystem::RunIfDue() {
    const TextMeasurer* before = measured_->measurer;
    if (&Measurer() != before) dirty_ = true;
    if (!dirty_ && seenChanges_ == g_changes &&
        seenStructure_ == engine::Object::StructureVersion()) {
        if (dirtyRoots_.empty()) return false;
        ++framePasses_;
        RunRootPasses();
        return true;
    }
    ++framePasses_;
    RunPass();
    return true;
}

void LayoutSystem::ForceUpdateCanvases() {
    ++forced_;
    RunPass();
}

void LayoutSystem::ForceRebuildLayoutImmediate(RectTransform& rect) {
    ++forced_;
    LayOutFrom(rect, canvas_);
}

void LayoutSystem::SetCanvasSize(Vec2 size) {
    if (size == canvas_) return;
    canvas_ = size;
    dirty_ = true;
}

// The engine's measurer, or the estimate; a change of measurer forgets every size it gave.
TextMeasurer& LayoutSystem::Measurer() {
    TextMeasurer* current = engine_.facilities().textMeasurer;
    TextMeasurer& chosen = current ? *current : measured_->estimate;
    if (measured_->measurer != &chosen) {
        measured_->measurer = &chosen;
        measured_->byLabel.clear();
        dirty_ = true;
    }
    return chosen;
}

Vec2 LayoutSystem::Measure(const Text& text, float maxWidth) {
    if (maxWidth < 0) maxWidth = -1;
    TextMeasurer& measurer = Measurer();
    MeasureCache& c = *measured_;
    Remembered& r = c.byLabel[&text];
    // A live token means the same label is still at this address; its version counts its changes.
    if (r.alive.expired() || r.version != text.changeVersion()) {
        r.alive = text.watch();
        r.version = text.changeVersion();
        r.count = r.next = 0;
    }
    for (int i = 0; i < r.count; ++i)
        if (r.sizes[i].first == maxWidth) return r.sizes[i].second;
    const Vec2 size = measurer.Measure(text, maxWidth);
    r.sizes[r.next] = {maxWidth, size};
    r.next = (r.next + 1) % static_cast<int>(r.sizes.size());
    r.count = std::min(r.count + 1, static_cast<int>(r.sizes.size()));
    c.SweepIfDue();
    return size;
}

}  // namespace zarvo::ui
