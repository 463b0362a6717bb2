/*
 * Drives toggles, input fields and buttons through their own methods, with no pointer events, and
 * records what their listeners hear. The listeners append to local vectors or raise counters, so a
 * test can check both that a notification came and that none came. Setters with "WithoutNotify"
 * change the state, and the labels with it, but stay silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Enable.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/unit/ui/UiFixture.h"

namespace zarvo::ui {
namespace {

using UiToggle = test::UiFixture;
using UiInputField = test::UiFixture;
using UiButton = test::UiFixture;

TEST_F(UiToggle, NotifiesOnlyWhenTheStateChanges) {
    auto& toggle = engine.CreateRoot("t").AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    // The silent reset turns the toggle off, so the press below turns it on again. The two entries
    // in seen are therefore the first SetIsOn and the press; the repeated SetIsOn and this line
    // add none.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.isOn());
    toggle.Press();
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    toggle.interactable = false;
    // A locked toggle ignores the press: it stays on and reports nothing.
    toggle.Press();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiInputField, NotifiesOnlyWhenTheStoredTextChangesAndKeepsTheLabelsInStep) {
    auto& root = engine.CreateRoot("field");
    auto& field = root.AddComponent<InputField>();
    auto& label = root.AddChild("label").AddComponent<Text>();
    auto& hint = root.AddChild("hint").AddComponent<Text>();
    field.textComponent = &label;
    field.placeholder = &hint;
    std::vector<std::string> changed, ended;
    field.onValueChanged.AddListener([&](std::string s) { changed.push_back(s); });
    field.onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });

    field.SetText("cats");
    field.SetText("cats");
    EXPECT_EQ(changed, std::vector<std::string>{"cats"});
    EXPECT_EQ(label.text(), "cats");
    EXPECT_FALSE(hint.enabled) << "placeholder hides while there is text";

    field.SetText("cat\r\ns");  // single line: a pasted line break becomes one blank
    EXPECT_EQ(field.text(), "cat s");
    field.SetText("cat\ts");  // the same text once filtered
    EXPECT_EQ(changed, (std::vector<std::string>{"cats", "cat s"}));

    // Silent for listeners only: the label empties and the placeholder returns all the same.
    field.SetTextWithoutNotify("");
    EXPECT_EQ(changed.size(), 2u);
    EXPECT_EQ(label.text(), "");
    EXPECT_TRUE(hint.enabled);

    // Ending the edit reports the current text, here the empty one that was set silently.
    field.EndEdit();
    EXPECT_EQ(ended, std::vector<std::string>{""});
}

TEST_F(UiInputField, CharacterLimitCountsCharactersNotBytes) {
    auto& field = engine.CreateRoot("field").AddComponent<InputField>();
    field.characterLimit = 3;
    field.SetText("h\xC3\xA9llo");  // "héllo"
    // Three characters but four bytes, since é takes two. A limit on bytes would have dropped the
    // l.
    EXPECT_EQ(field.text(), "h\xC3\xA9l");
    field.multiLine = true;
    // Zero means no limit, not an empty field. With multiLine on, the line break also stays
    // instead of becoming a blank.
    field.characterLimit = 0;
    field.SetText("a\nb");
    EXPECT_EQ(field.text(), "a\nb");
}

TEST_F(UiButton, PressRunsOnClickOnlyWhenTheButtonCanBeUsed) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and get the objects
        // they change as parameters.
        void (*setUp)(engine::Object& parent, Button& button);
        int clicks;
    };
    const Case cases[] = {
        {"usable", [](engine::Object&, Button&) {}, 1},
        {"not interactable", [](engine::Object&, Button& b) { b.interactable = false; }, 0},
        {"object inactive", [](engine::Object& p, Button&) { p.SetActive(false); }, 0},
        {"component disabled", [](engine::Object&, Button& b) { SetEnabled(b, false); }, 0},
        {"group above forbids",
         [](engine::Object& p, Button&) { p.AddComponent<CanvasGroup>().interactable = false; }, 0},
        {"forbidding group switched off",
         [](engine::Object& p, Button&) {
             auto& g = p.AddComponent<CanvasGroup>();
             // A disabled group no longer counts, so its interactable = false has no effect and
             // the click runs.
             g.interactable = false;
             SetEnabled(g, false);
         },
         1},
        {"own group ignores the one above",
         [](engine::Object& p, Button& b) {
             p.AddComponent<CanvasGroup>().interactable = false;
             // The button's own group stops the search upwards, so the panel's refusal never
             // reaches the button.
             b.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = engine.CreateRoot("panel");
        auto& button = parent.AddChild("button").AddComponent<Button>();
        int clicks = 0;
        // The listener refers to this iteration's counter while the button lives on in the engine,
        // so the button must not be pressed once the iteration is over.
        button.onClick.AddListener([&] { ++clicks; });
        c.setUp(parent, button);
        button.Press();
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(UiButton, InstantiatedButtonsClickTargetIsRemappedIntoTheCopy) {
    auto& list = engine.CreateRoot("list");
    auto& tmpl = list.AddChild("row");
    tmpl.SetActive(false);
    auto& button = tmpl.AddComponent<Button>();
    auto& label = tmpl.AddChild("label").AddComponent<Text>();
    // The target is handed over as a pointer and comes back as the argument t. A captured label
    // could not be remapped, because nothing can look inside a lambda.
    button.onClick.AddPersistent<Text>(&label, [](Text* t) { t->SetText("clicked"); });
    int runtimeClicks = 0;
    button.onClick.AddListener([&] { ++runtimeClicks; });

    engine::Object& copy = engine.Instantiate(tmpl, list);
    // The template was inactive, and a press on an inactive object runs nothing, so the copy is
    // switched on first.
    copy.SetActive(true);
    copy.GetComponent<Button>()->Press();

    EXPECT_EQ(copy.GetChild(0)->GetComponent<Text>()->text(), "clicked");
    EXPECT_EQ(label.text(), "") << "the template's label is untouched";
    EXPECT_EQ(runtimeClicks, 0) << "run-time listeners stay with the template";
}

}  // namespace
}  // namespace zarvo::ui
