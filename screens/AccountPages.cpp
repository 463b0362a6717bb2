/*
 * Builds the account objects under the given canvas and stores references to them in the account
 * manager and the builder. Clicks call the manager, or switch one object on and another off. The
 * pages have to be built before the windows, because the info window's login button copies
 * builder.LoginSignUpPage while it is being built. Of the forms, only the login form starts
 * active; the page around it, the menu and the windows start hidden.
 */
#include "screens/AccountPages.h"

#include <functional>
#include <string>

#include "platform/ui/CanvasGroup.h"
#include "screens/ScreenKit.h"

namespace zarvo::screens {

using engine::Object;
using engine::Ref;

namespace {

constexpr float kSide = 48;  // the pages' margin
constexpr float kRow = 64;   // a field's or a button's height
constexpr float kGap = 16;

template <class T>
Ref<T> R(T& target) {
    return Ref<T>(&target);
}

// One band below another, down the form.
struct Column {
    float y;
    // Returns a band at the current y, then moves y past the band and its gap. From 0, Next(48,
    // 24) gives a band at 0 and leaves y at 72; a kRow field then takes 72 to 136 and the next one
    // starts at 152.
    Place Next(float height, float gapAfter = kGap) {
        const Place place = TopBand(y, height, kSide);
        y += height + gapAfter;
        return place;
    }
};

// The listener is bound to the object it shows. The one to hide travels as a Ref, looked up at the
// click and skipped when it is gone.
void Toggles(ui::Button& button, Object& show, Object& hide) {
    button.onClick.AddPersistent<Object>(&show, [hidden = R(hide)](Object* shown) {
        shown->SetActive(true);
        if (auto* h = hidden.get()) h->SetActive(false);
    });
}

// A plain-looking control that reads as a link.
ui::Button& Link(Object& parent, std::string name, Place place, std::string caption) {
    // The fill is the page's own paper colour, so only the accent-coloured caption stands out.
    return TextButton(parent, std::move(name), place, std::move(caption), look::kPaper,
                      look::kAccent, look::kSmallSize);
}

// Every form fills the whole login page, so the forms overlap and just one may be active at a
// time. The heading takes its band from the caller's column, which therefore has to start at 0.
Object& Form(Object& page, const char* name, const char* heading, bool shown, Column& column) {
    Object& form = Box(page, name, Fill());
    form.SetActive(shown);
    Label(form, "Heading", column.Next(48, 24), heading, look::kHeadingSize).bold = true;
    return form;
}

void BuildLoginPage(Object& page, PlayFabManager& accounts) {
    // The top 112 units stay free for the page's heading and Back button, which both end at 96.
    Object& login = Box(page, "LoginPage", Fill(0, 112, 0, 0));

    Column c{0};
    Object& loginForm = Form(login, "LoginForm", "Log in", true, c);
    auto& email = Field(loginForm, "LoginEmailField", c.Next(kRow), "E-mail address", false);
    auto& password = Field(loginForm, "LoginPassField", c.Next(kRow, 24), "Password", false);
    password.password = true;
    auto& loginButton = TextButton(loginForm, "LoginButton", c.Next(kRow, 24), "Log in");
    OnClick<PlayFabManager>(loginButton, accounts, [](PlayFabManager& a) { a.Login(); });
    auto& toSignUp = Link(loginForm, "ShowSignUpButton", c.Next(48, 8), "No account yet? Sign up");
    auto& toRecovery = Link(loginForm, "ShowRecoveryButton", c.Next(48), "Forgot your password?");

    // Back to the top: this form covers the login form instead of following it.
    c = Column{0};
    Object& signUpForm = Form(login, "SignUpForm", "Create an account", false, c);
    auto& name = Field(signUpForm, "RegNameField", c.Next(kRow), "Display name", false);
    auto& regEmail = Field(signUpForm, "RegEmailField", c.Next(kRow), "E-mail address", false);
    auto& regPassword =
        Field(signUpForm, "RegPassField", c.Next(kRow, 8), "Password (6 to 100 characters)", false);
    regPassword.password = true;
    Label(signUpForm, "SignUpNote", c.Next(32, 16),
          "After signing up, log in with your address and password.", look::kSmallSize,
          look::kMuted);
    auto& signUp = TextButton(signUpForm, "RegisterButton", c.Next(kRow, 24), "Sign up");
    OnClick<PlayFabManager>(signUp, accounts, [](PlayFabManager& a) { a.RegisterAccount(); });
    auto& signUpBack =
        Link(signUpForm, "SignUpBackButton", c.Next(48), "I have an account: log in");

    c = Column{0};
    Object& recoveryForm = Form(login, "RecoveryForm", "Reset your password", false, c);
    Label(recoveryForm, "RecoveryNote", c.Next(56, 16),
          "We send a mail with a link to set a new password.", look::kBodySize, look::kMuted);
    auto& recoveryEmail =
        Field(recoveryForm, "RecoveryEmailField", c.Next(kRow, 24), "E-mail address", false);
    auto& send = TextButton(recoveryForm, "SendRecoveryButton", c.Next(kRow, 24), "Send mail");
    // ForgotPassword is given the field to use, so this form and the already-registered window can
    // each pass their own.
    send.onClick.AddPersistent<PlayFabManager>(
        &accounts,
        [field = R(recoveryEmail)](PlayFabManager* a) { a->ForgotPassword(field.get()); });
    auto& recoveryBack = Link(recoveryForm, "RecoveryBackButton", c.Next(48), "Back to log in");

    // Wired last, since each link needs the form it leaves and the form it leads to. Login is the
    // hub: the other two forms lead only back to it.
    Toggles(toSignUp, signUpForm, loginForm);
    Toggles(toRecovery, recoveryForm, loginForm);
    Toggles(signUpBack, loginForm, signUpForm);
    Toggles(recoveryBack, loginForm, recoveryForm);

    // The manager reaches the controls through these references. Reg_EmailField is also read by
    // the reset button of the already-registered window.
    accounts.LoginPage = R(login);
    accounts.Login_EmailField = R(email);
    accounts.Login_PassField = R(password);
    accounts.LoginBtn = R(loginButton.gameObject());
    accounts.Reg_NameField = R(name);
    accounts.Reg_EmailField = R(regEmail);
    accounts.Reg_PassField = R(regPassword);
    accounts.Recovery_EmailField = R(recoveryEmail);
}

// The menu covers the same area as the login page, so it starts hidden. The caller passes one
// object as both page and accountsPage: the Make button hides the whole accounts page, not the
// menu alone.
void BuildMenuPage(Object& page, PlayFabManager& accounts, Object& accountsPage) {
    Object& menu = Box(page, "MenuPage", Fill(0, 112, 0, 0));
    menu.SetActive(false);
    Column c{0};
    auto& name = Label(menu, "LoggedInAsText", c.Next(56, 8), "", look::kHeadingSize);
    name.bold = true;
    Label(menu, "MenuNote", c.Next(64, 24),
          "Your logins and exported presentations are counted on your account.", look::kBodySize,
          look::kMuted);
    auto& make = TextButton(menu, "MenuMakeButton", c.Next(kRow), "Make a presentation");
    make.onClick.AddPersistent<Object>(&accountsPage, [](Object* p) { p->SetActive(false); });
    auto& logout =
        TextButton(menu, "LogoutButton", c.Next(kRow), "Log out", look::kCard, look::kDanger);
    OnClick<PlayFabManager>(logout, accounts, [](PlayFabManager& a) { a.Logout(); });

    accounts.MenuPage = R(menu);
    accounts.LoggedInAsText = R(name);
    accounts.LogoutBtn = R(logout.gameObject());
}

// What a caller still needs of a built window: the modal to publish and the footer to put buttons
// in. Both are plain references, so handlers capture the modal or a Ref, not this struct.
struct Window {
    ui::kit::ModalWindow& modal;
    Object& footer;
};

// Laid out as the news windows are: shade, then a card with title, text and a footer of controls.
Window BuildWindow(Object& canvas, const char* name, const char* title, const char* body) {
    Object& window = Box(canvas, name, Fill());
    // Switched off before the modal is added, because its Awake belongs to the first activation
    // and reads disableOnFirstSetUp, which is set below.
    window.SetActive(false);
    auto& modal = window.AddComponent<ui::kit::ModalWindow>();
    // Hidden until opened: a window shown by switching its object on before it is opened (the
    // already-registered window) fades in then, as every opened window does.
    modal.disableOnFirstSetUp = true;
    modal.canvasGroup = R(window.AddComponent<ui::CanvasGroup>());
    Panel(window, "Shade", Fill(), look::kShade);
    Object& card =
        Panel(window, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-300, -220}, {300, 220}}, look::kCard);
    auto& heading = Label(card, "Title", TopBand(24, 56, 32), title, look::kHeadingSize);
    heading.bold = true;
    // The title ends at 24 + 56 = 80 and the footer reaches 24 + 64 = 88 up from the bottom, so
    // the text keeps 16 units clear of one and 24 of the other.
    auto& text = Label(card, "Description", Fill(32, 96, 32, 112), body, look::kBodySize,
                       look::kInk, ui::TextAnchor::UpperLeft);
    Object& footer = Box(card, "Footer", BottomBand(24, kRow, 32));
    // The labels already show these texts, but Refresh copies Title and Description over them:
    // left empty here, they would blank the window.
    modal.Title = title;
    modal.Description = body;
    modal.windowTitle = R(heading);
    modal.windowDescription = R(text);
    return {modal, footer};
}

// Takes the footer's left half less 8 units; CloseButton starts 8 units into the right half, which
// leaves a gap of 16.
ui::Button& LeftButton(Object& footer, const char* name, const char* caption) {
    return TextButton(footer, name, {{0, 0}, {0.5f, 1}, {0, 0}, {-8, 0}}, caption);
}

ui::Button& CloseButton(Window& w, const char* name, const char* caption) {
    auto& close = TextButton(w.footer, name, {{0.5f, 0}, {1, 1}, {8, 0}, {0, 0}}, caption,
                             look::kPaper, look::kInk);
    OnClick<ui::kit::ModalWindow>(close, w.modal, [](ui::kit::ModalWindow& m) { m.Close(); });
    w.modal.CloseControl = R(close.gameObject());
    return close;
}

}  // namespace

void BuildAccountPages(Object& canvas, VideoManager& builder, PlayFabManager& accounts) {
    Object& page = Panel(canvas, "LoginSignUpPage", Fill(), look::kPaper);
    page.SetActive(false);
    Label(page, "AccountsHeading", TopBand(40, 56, kSide), "Your account", look::kTitleSize).bold =
        true;
    auto& back =
        TextButton(page, "AccountsBackButton", {{1, 1}, {1, 1}, {-160, -96}, {-kSide, -40}}, "Back",
                   look::kCard, look::kInk);
    back.onClick.AddPersistent<Object>(&page, [](Object* p) { p->SetActive(false); });
    BuildLoginPage(page, accounts);
    BuildMenuPage(page, accounts, page);

    // Reached the way a phone user expects: an account control in the keyword page's header.
    if (Object* keywords = builder.KeywordsPage.get()) {
        // A child of the keyword page, so it shows and hides with it. The keyword page has to be
        // built first; without it no account control is made.
        auto& open =
            TextButton(*keywords, "AccountButton", {{1, 1}, {1, 1}, {-184, -88}, {-24, -24}},
                       "Account", look::kCard, look::kAccent);
        open.onClick.AddPersistent<Object>(&page, [](Object* p) { p->SetActive(true); });
    }
    builder.LoginSignUpPage = R(page);
}

void BuildAccountWindows(Object& canvas, VideoManager& builder, PlayFabManager& accounts) {
    Object& panel = Panel(canvas, "AccountsLoadingPanel", Fill(), look::kShade);
    panel.SetActive(false);
    Object& card =
        Panel(panel, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-200, -80}, {200, 80}}, look::kCard);
    Label(card, "LoadingText", Fill(), "Loading...", look::kHeadingSize, look::kInk,
          ui::TextAnchor::MiddleCenter);
    accounts.LoadingPanel = R(panel);

    Window exists = BuildWindow(
        canvas, "AlreadyExistsModal", "Already registered",
        "An account with this e-mail address exists. Log in with it, or have a mail sent to "
        "reset its password.");
    auto& reset = LeftButton(exists.footer, "ExistsResetButton", "Reset password");
    // Passes the sign-up form's address field, looked up at the click, so the user need not type
    // the address again.
    reset.onClick.AddPersistent<PlayFabManager>(
        &accounts, [](PlayFabManager* a) { a->ForgotPassword(a->Reg_EmailField.get()); });
    CloseButton(exists, "ExistsCloseButton", "Close");
    accounts.AlreadyExistsModal = R(exists.modal);

    Window info = BuildWindow(
        canvas, "VantelAccountsInfoModal", "Accounts",
        "With an account, every presentation you export is counted and you get the latest news. "
        "Log in, or sign up in a minute: all you need is an e-mail address.");
    auto& toLogin = LeftButton(info.footer, "InfoLoginButton", "Log in or sign up");
    // The page reference is copied now, so LoginSignUpPage must be set already. At the click the
    // page appears at once while the window is still fading out above it.
    toLogin.onClick.AddPersistent<ui::kit::ModalWindow>(
        &info.modal, [page = builder.LoginSignUpPage](ui::kit::ModalWindow* m) {
            m->Close();
            if (auto* p = page.get()) p->SetActive(true);
        });
    CloseButton(info, "InfoLaterButton", "Not now");
    accounts.VantelAccountsInfoModal = R(info.modal);
}

}  // namespace zarvo::screens
