/*
 * Tests the news manager on the builder's screen, where a news item becomes a window copied from a
 * hidden template and added as the last child of a common parent. A marker in the title is cut out
 * and takes away the close button of that copy. The fixture shows an item and hands back its
 * window, so the tests can compare the copy with the template, which must stay unchanged. Closing
 * a window turns it off at once, and its object is destroyed later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Managers/NewsManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/kit/ModalWindow.h"
#include "tests/support/BuilderHarness.h"

namespace zarvo::test {
namespace {

using Manager = zarvo::NewsManager;
using ui::kit::ModalWindow;

// Searches depth first, starting with the root itself, and gives the first match or null. It walks
// the children directly, so inactive objects are found too.
engine::Object* FindIn(engine::Object& root, const std::string& name) {
    if (root.name == name) return &root;
    for (auto& child : root.children())
        if (auto* found = FindIn(*child, name)) return found;
    return nullptr;
}

// The builder's screen with its news manager, the template window and the windows' parent.
struct NewsManager : ::testing::Test {
    // Has to be the first member: the references below point into the screen it builds, and
    // members are initialised in order of declaration.
    BuilderHarness h;
    Manager& news = *Manager::Instance.get();
    engine::Object& parent = *news.NewsWindowParent.get();
    ModalWindow& tmpl = *news.NewsWindow.get();

    // Shows the item and hands back the window it made: the parent's last child.
    ModalWindow& Show(const std::string& title, const std::string& body) {
        const int before = parent.childCount();
        news.ShowNewsWindow({title, body});
        EXPECT_EQ(parent.childCount(), before + 1) << "one new window per item";
        // Relies on new windows being appended. The check against the template below catches the
        // case where nothing was added and the last child is the template.
        auto* window = parent.GetChild(parent.childCount() - 1)->GetComponent<ModalWindow>();
        EXPECT_NE(window, nullptr);
        EXPECT_NE(window, &tmpl);
        return *window;
    }
    static engine::Object& CloseButtonOf(ModalWindow& window) {
        // Searches inside this window alone, because the template and its copies all hold a child
        // of that name.
        return *FindIn(window.gameObject(), "CloseButton");
    }
    static const std::string& ShownTitle(ModalWindow& window) { return window.windowTitle->text(); }
    static const std::string& ShownBody(ModalWindow& window) {
        return window.windowDescription->text();
    }
};

TEST_F(NewsManager, IsPublishedAndHoldsTheScreensTemplateAndParent) {
    EXPECT_EQ(Manager::Instance.get(), h.Find("Managers")->GetComponent<Manager>());
    EXPECT_EQ(&tmpl.gameObject(), h.Find("NewsWindow"));
    EXPECT_EQ(&parent, h.Find("NewsWindows"));
    EXPECT_EQ(parent.childCount(), 1) << "the template alone, with no news configured";
}

// The title and body go in, the shown texts must come out, and closable is the expected active
// state of the window's close button.
struct Case {
    const char* name;
    std::string title, body;
    std::string shownTitle, shownBody;
    bool closable;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// Adds the parameter to the same fixture, so the plain tests on NewsManager still run once,
// without one.
struct NewsManagerItems : NewsManager, ::testing::WithParamInterface<Case> {};

TEST_P(NewsManagerItems, MakesAFilledOpenCopyOfTheTemplate) {
    const Case& c = GetParam();
    ModalWindow& window = Show(c.title, c.body);

    EXPECT_EQ(window.Title, c.shownTitle);
    EXPECT_EQ(window.Description, c.shownBody);
    // Both the window's fields and its labels are checked: setting the fields alone wouldn't prove
    // that the text reaches the labels.
    EXPECT_EQ(ShownTitle(window), c.shownTitle);
    EXPECT_EQ(ShownBody(window), c.shownBody);
    EXPECT_EQ(CloseButtonOf(window).activeSelf(), c.closable);
    EXPECT_TRUE(window.isOn());
    EXPECT_TRUE(window.gameObject().activeInHierarchy());

    // A copy: the template's own labels, close control and state are untouched.
    EXPECT_EQ(window.closeBehaviour, ModalWindow::CloseBehaviour::Destroy);
    // Separate labels mean that filling the copy can't write into the template.
    EXPECT_NE(window.windowTitle.get(), tmpl.windowTitle.get());
    EXPECT_EQ(tmpl.windowTitle->text(), "");
    EXPECT_TRUE(CloseButtonOf(tmpl).activeSelf());
    // The template is inactive while its copy is active, so showing an item has to switch the copy
    // on.
    EXPECT_FALSE(tmpl.gameObject().activeSelf());
}

const std::string kMarker = "(Not Closable)";

// Each occurrence of the marker goes and the spaces around it stay: "A(Not Closable)B (Not
// Closable)" becomes "AB ". The match is case-sensitive, and a marker in the body is ordinary
// text.
INSTANTIATE_TEST_SUITE_P(
    NewsManager, NewsManagerItems,
    ::testing::Values(
        Case{"Plain", "Hello", "World", "Hello", "World", true},
        Case{"Marked", kMarker + " Hello", "Body", " Hello", "Body", false},
        Case{"MarkedTwice", "A" + kMarker + "B " + kMarker, "Body", "AB ", "Body", false},
        Case{"MarkedAdjacent", kMarker + kMarker + "x", "", "x", "", false},
        Case{"LowerCaseIsNoMarker", "(not closable) x", "", "(not closable) x", "", true},
        Case{"MarkerInBodyOnly", "Title", "Body " + kMarker, "Title", "Body " + kMarker, true},
        Case{"Empty", "", "", "", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The marked item comes first on purpose: if its close button were switched off in the template,
// the next copy would lose its own as well.
TEST_F(NewsManager, AnItemAfterAMarkedOneHasItsCloseControl) {
    ModalWindow& pinned = Show(kMarker + " Maintenance", "Tonight");
    ModalWindow& next = Show("Update", "New icons");
    EXPECT_FALSE(CloseButtonOf(pinned).activeSelf());
    EXPECT_TRUE(CloseButtonOf(next).activeSelf());
    EXPECT_TRUE(CloseButtonOf(tmpl).activeSelf());
}

TEST_F(NewsManager, SeveralItemsGiveAsManyOpenWindowsTheLastOneLast) {
    std::vector<ModalWindow*> windows;
    for (const char* title : {"One", "Two", "Three"}) windows.push_back(&Show(title, "body"));
    h.Tick(0.5);
    // The template and three copies make 4, with the template staying at index 0 and the copies
    // following in the order shown.
    ASSERT_EQ(parent.childCount(), 4);
    EXPECT_EQ(parent.GetChild(0), &tmpl.gameObject());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parent.GetChild(i + 1), &windows[i]->gameObject());
        EXPECT_TRUE(windows[i]->isOn());
        EXPECT_TRUE(windows[i]->gameObject().activeInHierarchy());
    }
    EXPECT_EQ(ShownTitle(*windows.back()), "Three");
}

TEST_F(NewsManager, TheCloseButtonClosesTheWindowWhichIsDestroyedASecondLater) {
    ModalWindow& window = Show("Hello", "World");
    // This reference turns false once the object is destroyed. The plain window reference can't
    // tell, and must not be used after that.
    engine::Ref<engine::Object> object(&window.gameObject());
    h.Tick(0.5);
    CloseButtonOf(window).GetComponent<ui::Button>()->Press();
    EXPECT_FALSE(window.isOn());
    // The object is still there 0.9 s after the press, and the next 0.1 s completes the second
    // after which it is gone.
    h.Tick(0.9);
    EXPECT_TRUE(object) << "still fading out";
    h.Tick(0.1);
    EXPECT_FALSE(object);
    EXPECT_EQ(parent.childCount(), 1);
    EXPECT_TRUE(h.Find("NewsWindow")) << "the template stays";
}

}  // namespace
}  // namespace zarvo::test
