/*
 * Checks when the engine calls a component's hooks and what becomes of objects when they are
 * hidden, destroyed, copied, kept across screen loads or reordered. Tests build a small tree, step
 * the engine by hand with Frame(), and compare the shared journal, where Probe components write
 * lines such as "a:Awake", with an exact list. The journal grows until a test clears it, so an
 * expected list covers everything since the last clear. Update leaves no journal line, and its
 * calls are read from the probe's updates counter instead.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/unit/engine/EngineTestSupport.h"

namespace zarvo::engine {
namespace {

using test::Probe;

// Members are destroyed in reverse order: the engine goes first, while the clock it was built on
// and the journal still exist.
struct LifeCycle : ::testing::Test {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
    ManualClock clock;
    Engine engine{clock};
};

TEST_F(LifeCycle, ScreenWakesInDefinitionOrderThenStartsBeforeFirstUpdate) {
    Probe* a = nullptr;
    Probe* b = nullptr;
    // The callback only builds the tree. Waking follows once it has returned, which is why the
    // journal is empty inside it and full right after LoadScreen.
    engine.LoadScreen([&](Engine& e) {
        auto& root = e.CreateRoot("screen");
        a = &root.AddComponent<Probe>(&journal, "a");
        b = &root.AddChild("child").AddComponent<Probe>(&journal, "b");
        EXPECT_TRUE(journal.empty()) << "nothing wakes while the screen is being built";
    });
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    journal.clear();
    engine.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "b:Start"}));
    EXPECT_EQ(a->updates, 1);
    engine.Frame();
    EXPECT_EQ(b->updates, 2);
}

TEST_F(LifeCycle, InactiveObjectsWakeWhenFirstActivatedAndDoNotUpdate) {
    auto& root = engine.CreateRoot("root");
    auto& hidden = root.AddChild("hidden");
    // Hidden before the probe is added, so the probe has not yet been on an active object when the
    // first frame runs.
    hidden.SetActive(false);
    auto& p = hidden.AddComponent<Probe>(&journal, "p");
    engine.Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(p.updates, 0);
    hidden.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    engine.Frame();
    EXPECT_EQ(p.updates, 1);
    // Hiding the parent leaves the child's own flag alone. activeInHierarchy() also depends on the
    // ancestors, and that is what stops the updates.
    root.SetActive(false);
    EXPECT_FALSE(hidden.activeInHierarchy());
    EXPECT_TRUE(hidden.activeSelf());
    engine.Frame();
    EXPECT_EQ(p.updates, 1);
}

// The Start phase looks at waiting components only after something that can make one due: it
// was added, woke, was switched on or its object became active.
TEST_F(LifeCycle, WaitingComponentsStartOnceBeforeTheirFirstUpdateWhenTheyBecomeDue) {
    // Adds a component while the Start phase is running. The new probe wakes at once but gets its
    // Start in the next frame.
    struct Adder : Behaviour<Adder> {
        std::vector<std::string>* journal = nullptr;
        void Start() override { gameObject().AddComponent<Probe>(journal, "added"); }
    };
    // Enables its target from within Update, when that frame's Start phase is already over. The
    // target is then cleared, or later frames would undo the SetEnabled(false) further down.
    struct Switcher : Behaviour<Switcher> {
        Component* target = nullptr;
        void Update() override {
            if (target) target->SetEnabled(true);
            target = nullptr;
        }
    };
    Probe* late = nullptr;
    Probe* hiddenProbe = nullptr;
    Switcher* switcher = nullptr;
    Object* hidden = nullptr;
    engine.LoadScreen([&](Engine& e) {
        auto& root = e.CreateRoot("screen");
        // Setting the field after AddComponent is early enough, because Adder reads it in Start,
        // which waits for the first frame.
        root.AddComponent<Adder>().journal = &journal;
        switcher = &root.AddComponent<Switcher>();
        late = &root.AddComponent<Probe>(&journal, "late");
        late->SetEnabled(false);  // before it woke: it is not told
        hidden = &root.AddChild("hidden");
        hidden->SetActive(false);
        hiddenProbe = &hidden->AddComponent<Probe>(&journal, "hidden");
    });
    // A disabled component on an active object still gets Awake, just without OnEnable. The probe
    // under the hidden object gets neither.
    EXPECT_EQ(journal, std::vector<std::string>{"late:Awake"});
    journal.clear();
    engine.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"added:Awake", "added:OnEnable"}))
        << "one added during Start waits for the next frame";
    journal.clear();
    // The first frame starts the added probe, and the second shows that Start does not come again.
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"added:Start"});
    journal.clear();

    switcher->target = late;  // switched on inside a frame, after the Start phase
    engine.Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"late:OnEnable"});
    EXPECT_EQ(late->updates, 0) << "no Update before its Start";
    engine.Frame();
    // The journal was not cleared after the previous frame, so OnEnable from that frame stands
    // before the new Start.
    EXPECT_EQ(journal, (std::vector<std::string>{"late:OnEnable", "late:Start"}));
    EXPECT_EQ(late->updates, 1);
    journal.clear();

    late->SetEnabled(false);
    engine.Frame();
    late->SetEnabled(true);
    engine.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late:OnDisable", "late:OnEnable"}))
        << "switched off and on again: no second Start";
    // One update from before, none in the frame spent switched off and one after switching on
    // again make 2.
    EXPECT_EQ(late->updates, 2);
    journal.clear();

    hidden->SetActive(true);
    engine.Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"hidden:Awake", "hidden:OnEnable", "hidden:Start"}));
    EXPECT_EQ(hiddenProbe->updates, 1);
}

TEST_F(LifeCycle, DestroyTakesEffectAtTheEndOfTheFrameAndReferencesReadAsNone) {
    auto& root = engine.CreateRoot("root");
    auto& box = root.AddChild("box");
    Ref<Object> boxRef(&box);
    Ref<Probe> probeRef(&box.AddComponent<Probe>(&journal, "box"));

    // Destroys its victim in Update and looks at it again straight away: the reference must still
    // resolve and the parent must still count its one child. It sits on root, so it outlives the
    // box and can be asked afterwards.
    struct Killer : Behaviour<Killer> {
        Ref<Object> victim;
        bool sawItAfterDestroy = false;
        void Update() override {
            if (auto* v = victim.get()) {
                engine().Destroy(*v);
                sawItAfterDestroy = victim.get() != nullptr && v->parent()->childCount() == 1;
            }
        }
    };
    auto& killer = root.AddComponent<Killer>();
    killer.victim = boxRef;
    engine.Frame();
    EXPECT_TRUE(killer.sawItAfterDestroy) << "still there inside the frame";
    EXPECT_EQ(boxRef.get(), nullptr);
    EXPECT_EQ(probeRef.get(), nullptr);
    EXPECT_EQ(root.childCount(), 0);
    // Only the last line is compared, since the journal also holds what the probe reported before
    // its destruction.
    EXPECT_EQ(journal.back(), "box:OnDestroy");
}

// The inner probe points at the template's own child and the outer one at an object beside the
// list. The copy must translate the first reference to its own child and keep the second as it is.
TEST_F(LifeCycle, InstantiateRemapsReferencesInsideTheTemplateOnly) {
    auto& root = engine.CreateRoot("root");
    auto& outside = root.AddChild("outside");
    auto& list = root.AddChild("list");
    auto& tmpl = list.AddChild("template");
    tmpl.SetActive(false);
    auto& title = tmpl.AddChild("title");
    auto& inner = tmpl.AddComponent<Probe>(&journal, "inner");
    inner.target = Ref<Object>(&title);
    auto& outer = title.AddComponent<Probe>(&journal, "outer");
    outer.target = Ref<Object>(&outside);

    Object& copy = engine.Instantiate(tmpl, list);
    // The template is child 0 of the list, so the copy was appended behind it as child 1.
    EXPECT_EQ(list.GetChild(1), &copy);
    EXPECT_FALSE(copy.activeSelf());
    auto* copyInner = copy.GetComponent<Probe>();
    ASSERT_NE(copyInner, nullptr);
    EXPECT_EQ(copyInner->target.get(), copy.GetChild(0)) << "points at the copy's own title";
    EXPECT_EQ(copy.GetChild(0)->GetComponent<Probe>()->target.get(), &outside) << "outside stays";
    EXPECT_EQ(inner.target.get(), &title) << "the template is untouched";
    EXPECT_TRUE(journal.empty()) << "an inactive copy does not wake";
    copy.SetActive(true);
    EXPECT_EQ(journal.front(), "inner:Awake");
}

// Two loads fill the vector as kept, plain, kept, plain. The second load removes only the first
// plain root, which leaves three roots; two kept objects of the same name live side by side.
TEST_F(LifeCycle, KeptObjectsSurviveScreenLoads) {
    std::vector<Ref<Object>> made;
    auto screen = [&](Engine& e) {
        auto& kept = e.CreateRoot("kept");
        e.DontDestroyOnLoad(kept);
        made.push_back(Ref<Object>(&kept));
        made.push_back(Ref<Object>(&e.CreateRoot("plain")));
    };
    engine.LoadScreen(screen);
    engine.LoadScreen(screen);
    EXPECT_NE(made[0].get(), nullptr);
    EXPECT_EQ(made[1].get(), nullptr);
    EXPECT_NE(made[2].get(), nullptr);
    EXPECT_NE(made[3].get(), nullptr);
    EXPECT_EQ(engine.roots().size(), 3u);
}

TEST_F(LifeCycle, SiblingIndexReordersChildren) {
    auto& root = engine.CreateRoot("root");
    for (auto n : {"a", "b", "c"}) root.AddChild(n);
    // Moving c to the front turns a, b, c into c, a, b.
    root.GetChild(2)->SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0)->name, "c");
    EXPECT_EQ(root.GetChild(1)->name, "a");
    EXPECT_EQ(root.GetChild(0)->GetSiblingIndex(), 0);
    // An index past the end is clamped to the last place, so 99 puts c at index 2 and the order is
    // a, b, c again.
    root.GetChild(0)->SetSiblingIndex(99);
    EXPECT_EQ(root.GetChild(2)->name, "c");
}

}  // namespace
}  // namespace zarvo::engine
