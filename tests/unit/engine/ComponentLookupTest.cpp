// Look-ups by type answer as dynamic_cast does, also once the answer comes from the type tables,
// and for a class whose wanted part does not sit at the start of the object.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace zarvo::engine {
namespace {

struct Base : Behaviour<Base> {};
struct Derived : Behaviour<Derived, Base> {};
struct Other : Behaviour<Other> {};
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
// The Listener part lies after the component part.
struct Both : Behaviour<Both>, Listener {};

TEST(ComponentLookup, AnswersAsTheCastDoesAndPrefersTheExactClass) {
    ManualClock clock;
    Engine engine{clock};
    Object& root = engine.CreateRoot("root");
    Object& a = root.AddChild("a");
    auto& derived = a.AddComponent<Derived>();
    auto& base = a.AddComponent<Base>();
    Object& b = root.AddChild("b");
    auto& both = b.AddComponent<Both>();
    b.AddChild("hidden").AddComponent<Other>();
    b.GetChild(0)->SetActive(false);

    for (int round = 0; round < 2; ++round) {  // the second round reads the tables
        SCOPED_TRACE(round);
        EXPECT_EQ(a.GetComponent<Base>(), &base) << "the exact class before a derived one";
        EXPECT_EQ(a.GetComponent<Derived>(), &derived);
        EXPECT_EQ(a.GetComponent<Other>(), nullptr);
        EXPECT_EQ(b.GetComponent<Base>(), nullptr);
        Listener* listener = b.GetComponent<Listener>();
        EXPECT_EQ(listener, static_cast<Listener*>(&both));
        EXPECT_NE(static_cast<void*>(listener), static_cast<void*>(&both));
        EXPECT_EQ(CastTo<Listener>(static_cast<Component*>(&derived)), nullptr);
        EXPECT_EQ(root.GetComponentInChildren<Other>(), nullptr) << "inactive left out";
        EXPECT_NE(root.GetComponentInChildren<Other>(true), nullptr);
        std::vector<Base*> bases;
        root.GetComponentsInChildren(bases);
        EXPECT_EQ(bases, (std::vector<Base*>{&derived, &base}));
    }
}

}  // namespace
}  // namespace zarvo::engine
