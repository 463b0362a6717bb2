/*
 * Drives coroutine steps on a manual clock and checks when their parts run, what ends them and how
 * their waits fall within a frame. The fixture's tests start steps on one host component and move
 * time and frames together through Tick, while the steps append to a shared trace that is read
 * back as the order of events. The last two tests stand apart: one has a clock that jumps to
 * deadlines, the other has threads posting work to the engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/engine/Engine.h"
#include "tests/support/Spawn.h"

namespace zarvo::engine {
namespace {

struct Host : Behaviour<Host> {};

// Marks when the step that owns it lets go of it.
struct Sentinel {
    // Points outside the step, so the flag can still be read once the sentinel is gone.
    bool* released;
    ~Sentinel() { *released = true; }
};

struct Routines : ::testing::Test {
    // Must stay above the engine, which is built from it, as the host below is built from the
    // engine: members are initialised in order of declaration.
    ManualClock clock;
    Engine engine{clock};
    Host& host = engine.CreateRoot("host").AddComponent<Host>();
    // A coroutine lambda reads its captures through its closure object, and a temporary closure
    // would be gone after the statement that starts the step.
    test::ClosureKeeper spawn;
    std::vector<std::string> trace;

    void Tick(double seconds) {
        // Time moves first, so the frame already sees the new time.
        clock.AdvanceSeconds(seconds);
        engine.Frame();
    }
};

TEST_F(Routines, CreatingRunsNothingAndStartingRunsTheFirstPartInsideTheCall) {
    auto step = [this]() -> Routine {
        trace.push_back("first");
        co_await WaitForSeconds{1.0};
        trace.push_back("second");
    };
    Routine r = step();
    EXPECT_TRUE(trace.empty());
    host.StartCoroutine(std::move(r));
    EXPECT_EQ(trace, std::vector<std::string>{"first"});
    Tick(0.5);
    EXPECT_EQ(trace.size(), 1u);
    Tick(0.5);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(engine.scheduler().Count(), 0u);
}

TEST_F(Routines, WaitsReadTheEngineClockInWholeTicks) {
    // Ten frames of 0.1 s reach one second exactly.
    bool done = false;
    host.StartCoroutine(spawn([&]() -> Routine {
        co_await WaitForSeconds{1.0};
        done = true;
    }));
    // Adding 0.1 ten times in doubles ends just below 1.0, so a clock that summed seconds that way
    // would miss the tenth frame.
    for (int i = 0; i < 9; ++i) Tick(0.1);
    EXPECT_FALSE(done);
    Tick(0.1);
    EXPECT_TRUE(done);
}

TEST_F(Routines, StopTakesEffectBetweenPartsAndReleasesWhatTheStepOwned) {
    bool released = false;
    host.StartCoroutine(spawn([&]() -> Routine {
        // Lives in the suspended coroutine, so its destructor runs only when the coroutine itself
        // is torn down.
        std::unique_ptr<Sentinel> owned(new Sentinel{&released});
        trace.push_back("before");
        co_await WaitForSeconds{1.0};
        trace.push_back("after");  // never runs
    }));
    EXPECT_FALSE(released);
    host.StopAllCoroutines();
    // Checked before the next frame: the stop itself releases the step, not a later pass.
    EXPECT_TRUE(released);
    Tick(2.0);
    EXPECT_EQ(trace, std::vector<std::string>{"before"});
}

TEST_F(Routines, AStepThatStopsItsOwnerFinishesItsPartThenNeverRunsAgain) {
    host.StartCoroutine(spawn([&]() -> Routine {
        co_await NextFrame{};
        // The step is running while it stops its own owner, so it may go on only up to its next
        // wait.
        host.StopAllCoroutines();
        trace.push_back("rest of the part runs");
        co_await NextFrame{};
        trace.push_back("never");
    }));
    Tick(0.01);
    Tick(0.01);
    EXPECT_EQ(trace, std::vector<std::string>{"rest of the part runs"});
    EXPECT_EQ(engine.scheduler().Count(), 0u);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsSteps) {
    bool released = false;
    host.StartCoroutine(spawn([&]() -> Routine {
        Sentinel s{&released};
        co_await WaitForSeconds{5.0};
        trace.push_back("never");
    }));
    engine.Destroy(host.gameObject());
    EXPECT_TRUE(released);
    Tick(10);
    EXPECT_TRUE(trace.empty());
}

TEST_F(Routines, WaitUntilGoesOnAtOnceWhenItAlreadyHolds) {
    int count = 0;
    host.StartCoroutine(spawn([&]() -> Routine {
        // With count at 0 this holds and the step goes on inside the start call; the second wait
        // needs 2, so the tick at count 1 leaves it waiting.
        co_await WaitUntil{[&] { return count >= 0; }};
        trace.push_back("at once");
        co_await WaitUntil{[&] { return count >= 2; }};
        trace.push_back("later");
    }));
    EXPECT_EQ(trace, std::vector<std::string>{"at once"});
    ++count;
    Tick(0.01);
    EXPECT_EQ(trace.size(), 1u);
    ++count;
    Tick(0.01);
    EXPECT_EQ(trace.back(), "later");
}

TEST_F(Routines, EndOfFrameRunsAfterUpdatesAndStepsInTheSameFrame) {
    struct Updater : Behaviour<Updater> {
        std::vector<std::string>* trace = nullptr;
        void Update() override { trace->push_back("update"); }
    };
    auto& u = engine.CreateRoot("u").AddComponent<Updater>();
    u.trace = &trace;
    // This frame's trace is thrown away, so the comparison covers a single later frame.
    engine.Frame();
    trace.clear();
    host.StartCoroutine(spawn([&]() -> Routine {
        co_await NextFrame{};
        trace.push_back("step");
        co_await EndOfFrame{};
        trace.push_back("end of frame");
    }));
    engine.Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "step", "end of frame"}));
}

TEST_F(Routines, StepsStartedDuringTheStepPhaseWaitForTheNextPass) {
    host.StartCoroutine(spawn([&]() -> Routine {
        co_await NextFrame{};
        host.StartCoroutine(spawn([&]() -> Routine {
            trace.push_back("child first part");
            // The pass that runs the parent is still under way here and must not pick up this new
            // wait.
            co_await NextFrame{};
            trace.push_back("child second part");
        }));
        trace.push_back("parent goes on");
    }));
    Tick(0.01);
    EXPECT_EQ(trace, (std::vector<std::string>{"child first part", "parent goes on"}));
    Tick(0.01);
    EXPECT_EQ(trace.back(), "child second part");
}

TEST_F(Routines, StopOneStepById) {
    // The name is taken by value and so is kept in each coroutine; a reference to the temporary
    // argument would dangle after the first wait.
    auto loop = [&](std::string name) -> Routine {
        for (;;) {
            co_await NextFrame{};
            trace.push_back(name);
        }
    };
    auto a = host.StartCoroutine(loop("a"));
    host.StartCoroutine(loop("b"));
    host.StopCoroutine(a);
    Tick(0.01);
    EXPECT_EQ(trace, std::vector<std::string>{"b"});
    // The step left over waits for a frame, not for a time, so there is no deadline to report.
    EXPECT_EQ(engine.NextDeadline(), std::nullopt);
}

TEST(FastForward, JumpsToADeadlineAndNeverBackwards) {
    FastForwardClock clock;
    const Ticks start = clock.Now();
    clock.JumpTo(start + Seconds(30));
    EXPECT_GE(clock.Now(), start + Seconds(30));
    const Ticks after = clock.Now();
    clock.JumpTo(start);
    EXPECT_GE(clock.Now(), after);
}

TEST(HandOverQueue, WorkPostedFromOtherThreadsRunsInTheNextFrame) {
    ManualClock clock;
    Engine engine{clock};
    std::atomic<int> posted{0};
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                // The counter can be a plain int because the posted work runs inside Frame on the
                // test's thread; 4 threads with 100 posts each give 400.
                engine.handOver().Post([&] { ++ran; });
                ++posted;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(engine.Busy());
    engine.Frame();
    EXPECT_EQ(ran, 400);
}

}  // namespace
}  // namespace zarvo::engine
