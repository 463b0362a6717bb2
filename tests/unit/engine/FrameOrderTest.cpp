/*
 * Fixes the order in which the engine works through one frame. Components, coroutines, phase hooks
 * and handed-over work all write to a single journal, which is compared as a whole with the
 * expected list, so an extra, missing or misplaced call fails the test. A second test shows that
 * the time stays the same through all phases of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/Spawn.h"

namespace zarvo::engine {
namespace {

using Journal = std::vector<std::string>;

// Writes its life-cycle calls into the journal under its name.
struct Recorder : Behaviour<Recorder> {
    Journal* journal = nullptr;
    std::string name;
    std::function<void()> onUpdate;

    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // The exchange empties the member before the work runs, so the work happens once and later
        // updates only record themselves.
        if (auto work = std::exchange(onUpdate, nullptr)) work();
    }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) { journal->push_back(what + " " + name); }
};

struct FrameOrder : ::testing::Test {
    ManualClock clock;
    Journal journal;  // before the engine, whose teardown still writes to it
    // A coroutine written as a lambda reads its captures from the closure object, which must
    // outlive the suspended routine. Declared before the engine, the keeper is destroyed after it.
    test::ClosureKeeper spawn;
    Engine engine{clock};

    // The journal and name are set only after the component exists, and Note does not check for
    // null. Use this while building a screen, where Awake comes after the builder has finished.
    Recorder& Add(Object& object, std::string name) {
        auto& r = object.AddComponent<Recorder>();
        r.journal = &journal;
        r.name = std::move(name);
        return r;
    }
};

// Listed in the numeric order of Phase, because the index is cast to it. The assertion below
// catches a wrong count but not a wrong order.
constexpr const char* kPhaseNames[] = {"HandOver",   "Input",   "Transfers", "Start",
                                       "Update",     "Steps",   "Layout",    "Render",
                                       "EndOfFrame", "Destroy", "Load"};
static_assert(std::size(kPhaseNames) == kPhaseCount);

TEST_F(FrameOrder, OneFrameRunsEveryPhaseInTheWrittenOrder) {
    Recorder* first = nullptr;
    Object* doomed = nullptr;
    engine.LoadScreen([&](Engine& e) {
        Object& root = e.CreateRoot("first");
        first = &Add(root, "first");
        doomed = &root.AddChild("doomed");
        Add(*doomed, "doomed");
    });
    // Each hook runs after its phase's own work, so its entry marks the end of that phase. The
    // suffix records that Load comes when the engine no longer counts itself as inside the frame.
    for (int p = 0; p < kPhaseCount; ++p)
        engine.AddHook(static_cast<Phase>(p), [this, p] {
            journal.push_back(std::string("hook ") + kPhaseNames[p] +
                              (engine.inFrame() ? "" : " (outside the frame)"));
        });

    // A step of each wait kind, all due in the next frame; the condition is a reply that the
    // Transfers phase delivers, as the web client does.
    bool replied = false;
    // Transfers comes before Steps, so the condition turns true and its routine goes on within the
    // same frame.
    engine.AddHook(Phase::Transfers, [&] { replied = true; });
    first->StartCoroutine(spawn([&]() -> Routine {
        co_await WaitForSeconds{0.5};
        journal.push_back("step after seconds");
    }));
    first->StartCoroutine(spawn([&]() -> Routine {
        co_await WaitUntil([&] { return replied; });
        journal.push_back("step after a condition");
    }));
    first->StartCoroutine(spawn([&]() -> Routine {
        co_await NextFrame{};
        journal.push_back("step after the next frame");
    }));
    first->StartCoroutine(spawn([&]() -> Routine {
        co_await EndOfFrame{};
        journal.push_back("step at the end of the frame");
    }));
    engine.handOver().Post([&] { journal.push_back("handed-over work"); });
    // Both requests are made in the middle of Update but carried out later: "doomed" still gets
    // its own Update, goes in the Destroy phase, and the screens change in Load.
    first->onUpdate = [&] {
        engine.Destroy(*doomed);
        engine.LoadScreen([&](Engine& e) { Add(e.CreateRoot("second"), "second"); });
    };
    journal.clear();  // the first screen's waking

    // One second is more than the 0.5 s wait, so all four routines fall due in this one frame.
    clock.AdvanceSeconds(1);
    engine.Frame();

    // "OnDestroy first" comes from the unloading of the old screen, which is finished before the
    // new one wakes.
    const Journal expected = {
        "handed-over work",
        "hook HandOver",
        "hook Input",
        "hook Transfers",
        "Start first",
        "Start doomed",
        "hook Start",
        "Update first",
        "Update doomed",
        "hook Update",
        "step after seconds",
        "step after a condition",
        "step after the next frame",
        "hook Steps",
        "hook Layout",
        "hook Render",
        "step at the end of the frame",
        "hook EndOfFrame",
        "OnDestroy doomed",
        "hook Destroy",
        "OnDestroy first",
        "Awake second",
        "hook Load (outside the frame)",
    };
    EXPECT_EQ(journal, expected);

    // The loaded screen starts in the next frame's Start phase; nothing else is left over.
    journal.clear();
    engine.Frame();
    // The hooks remain because they belong to the engine and not to the screen; the finished
    // routines and the emptied onUpdate add nothing.
    const Journal next = {"hook HandOver",
                          "hook Input",
                          "hook Transfers",
                          "Start second",
                          "hook Start",
                          "Update second",
                          "hook Update",
                          "hook Steps",
                          "hook Layout",
                          "hook Render",
                          "hook EndOfFrame",
                          "hook Destroy",
                          "hook Load (outside the frame)"};
    EXPECT_EQ(journal, next);
}

TEST_F(FrameOrder, TheFrameReadsTheClockOnceForEveryPhase) {
    std::vector<double> seen;
    for (int p = 0; p < kPhaseCount; ++p)
        engine.AddHook(static_cast<Phase>(p), [&] {
            seen.push_back(engine.timeSeconds());
            clock.AdvanceSeconds(1);  // time passing inside the frame does not show in it
        });
    clock.Set(Seconds(5));
    engine.Frame();
    // Eleven phases each see 5.0, although the clock itself has reached 16 by the end. The round
    // brackets matter: they ask for a count and a value, where braces would make a list of two
    // numbers.
    EXPECT_EQ(seen, std::vector<double>(kPhaseCount, 5.0));
}

}  // namespace
}  // namespace zarvo::engine
