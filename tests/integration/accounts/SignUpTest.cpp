// Registration, the already-registered window and the recovery mail, against the stand-in
// backend through the real web client.
#include <gtest/gtest.h>

#include "tests/integration/accounts/AccountsHarness.h"

namespace zarvo::test {
namespace {

struct SignUp : ::testing::Test {
    AccountsHarness h;

    // Nothing is stored, so the start opens the window that explains accounts. It is dismissed and
    // given 1.5 seconds to fade out before the sign-up form is opened. If the start fails, gtest
    // does not run the test's body.
    void SetUp() override {
        ASSERT_TRUE(h.Start());
        h.Press("InfoLaterButton");
        h.RunFor(1.5);
        h.Press("AccountButton");
        h.Press("ShowSignUpButton");
    }
    // Like a login by hand, this returns with the request still out, so the loading panel can be
    // checked before Settle().
    void Register(const std::string& name, const std::string& email, const std::string& password) {
        h.Type("RegNameField", name);
        h.Type("RegEmailField", email);
        h.Type("RegPassField", password);
        h.Press("RegisterButton");
    }
    // Goes through the running app each time, so it must not be called while there is no app.
    ui::kit::ModalWindow& exists() const { return *h.accounts().AlreadyExistsModal.get(); }
};

TEST_F(SignUp, ARegistrationClearsTheFormAndStoresNoLogin) {
    // A name and an address in other scripts go through as they are.
    Register("Zoë 山田", "zoë@例え.jp", "pässwörd-1");
    EXPECT_TRUE(h.Shown("AccountsLoadingPanel"));
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.notification().Title, "Success");
    EXPECT_EQ(h.notification().Description, "Account has been created successfully!");
    // Cleared only by success; a refused registration keeps the texts, as the tests below check.
    for (const char* field : {"RegNameField", "RegEmailField", "RegPassField"})
        EXPECT_EQ(h.TextOf(field), "") << field;
    EXPECT_FALSE(h.Shown("AccountsLoadingPanel"));
    EXPECT_TRUE(h.Shown("SignUpForm")) << "the pages stay as they were";
    EXPECT_FALSE(h.Find("MenuPage")->activeSelf());
    EXPECT_EQ(h.StoredEmail(), std::nullopt);
    EXPECT_EQ(h.StoredPassword(), std::nullopt);
    const std::string body = h.server.LastRequestBody("RegisterPlayFabUser");
    // The name is searched for as plain UTF-8, so a body with escaped characters would fail here.
    EXPECT_NE(body.find(R"("DisplayName":"Zoë 山田")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("RequireBothUsernameAndEmail":false)"), std::string::npos) << body;
    // Registration goes to the title used for logins, not to the one used for recovery mails.
    EXPECT_NE(body.find(R"("TitleId":"L0G1N")"), std::string::npos) << body;

    // The new account logs in with what was registered; the next start before that would not.
    ASSERT_TRUE(h.Restart());
    h.RunFor(1);
    // The registration stored no login, so the restarted app has nothing to send by itself.
    EXPECT_EQ(h.server.RequestCount("LoginWithEmailAddress"), 0);
    h.Press("AccountButton");
    h.Type("LoginEmailField", "zoë@例え.jp");
    h.Type("LoginPassField", "pässwörd-1");
    h.Press("LoginButton");
    ASSERT_TRUE(h.Settle());
    // The name given at registration comes back whole from the server, other scripts included.
    EXPECT_EQ(h.accounts().LoggedInAsText->text(), "Logged In As Zoë 山田");
}

TEST_F(SignUp, AnAddressAlreadyRegisteredOpensTheWindowAndTheRecoveryMailClosesIt) {
    // Added after SetUp has started the app, which is early enough because the server looks at its
    // players only when a request comes.
    h.server.AddPlayer(kEmail, kPassword, "Ann");
    Register("Another Ann", kEmail, "other-pw");
    // Stops at the first frame in which the window is active, so the alpha is caught near the
    // start of its fade. Settle would run on until no call is out and could miss that moment.
    ASSERT_TRUE(h.RunUntil([&] { return exists().gameObject().activeSelf(); }));
    EXPECT_LT(exists().canvasGroup->alpha, 0.5f) << "it fades in, from the first time on";
    ASSERT_TRUE(h.Settle());
    // Time for the fade to end, so that the alpha is exactly 1.
    h.RunFor(0.5);
    EXPECT_EQ(exists().canvasGroup->alpha, 1.f);
    EXPECT_TRUE(exists().gameObject().activeSelf());
    EXPECT_TRUE(exists().isOn());
    // This refusal is the exception: the window takes the place of both the notification and the
    // error line that other refusals produce.
    EXPECT_FALSE(h.notification().isOn()) << "no notification";
    EXPECT_TRUE(h.ErrorLines().empty()) << "nothing logged: " << h.ErrorLines().front();
    EXPECT_FALSE(h.Shown("AccountsLoadingPanel"));
    EXPECT_EQ(h.TextOf("RegEmailField"), kEmail) << "the form keeps its texts";
    EXPECT_EQ(h.TextOf("RegPassField"), "other-pw");

    h.Press("ExistsResetButton");
    // Closing does not wait for the reply. The flag goes off at once, while the object stays
    // active until the fade ends, which is why its activeSelf is checked only after another 1.5
    // seconds.
    EXPECT_FALSE(exists().isOn()) << "the window closes right after the request is sent";
    EXPECT_TRUE(h.Shown("AccountsLoadingPanel"));
    ASSERT_TRUE(h.Settle());
    // No address was typed for the recovery, so the mail goes to the one left in the registration
    // form.
    EXPECT_EQ(h.server.RecoveryMails(), std::vector<std::string>{kEmail});
    // The recovery mail is asked for under its own title, unlike the login and the registration.
    EXPECT_NE(h.server.LastRequestBody("SendAccountRecoveryEmail").find(R"("TitleId":"REC0V")"),
              std::string::npos);
    EXPECT_EQ(h.notification().Title, "Success");
    EXPECT_EQ(h.notification().Description, "Password reset mail sent!");
    EXPECT_FALSE(h.Shown("AccountsLoadingPanel"));
    h.RunFor(1.5);
    EXPECT_FALSE(exists().gameObject().activeSelf());
}

TEST_F(SignUp, OtherRefusalsShowTheServicesMessage) {
    Register("Al", "al@example.com", "pw");  // name and password too short
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.notification().Title, "Error");
    EXPECT_EQ(h.notification().Description, "Invalid input parameters");
    // The service's message is logged once, with the same words as the notification.
    EXPECT_EQ(h.ErrorLines(), std::vector<std::string>{"Invalid input parameters"});
    // The window is kept for an address that is already registered and must stay closed for bad
    // input.
    EXPECT_FALSE(exists().isOn());
    EXPECT_EQ(h.TextOf("RegNameField"), "Al");
    EXPECT_FALSE(h.Shown("AccountsLoadingPanel"));
}

TEST_F(SignUp, TheRecoveryFormSendsTheMailOrShowsWhyNot) {
    h.server.AddPlayer(kEmail, kPassword);
    // SetUp left the sign-up form open, so the way to the recovery form leads back through the
    // login page.
    h.Press("SignUpBackButton");
    h.Press("ShowRecoveryButton");
    h.Type("RecoveryEmailField", kEmail);
    h.Press("SendRecoveryButton");
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.notification().Description, "Password reset mail sent!");
    EXPECT_EQ(h.server.RecoveryMails(), std::vector<std::string>{kEmail});

    // The same form is used again without being reopened, so a successful send must leave it
    // usable.
    h.Type("RecoveryEmailField", "nobody@example.com");
    h.Press("SendRecoveryButton");
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.notification().Title, "Error");
    EXPECT_EQ(h.notification().Description, "User not found");
    // Exactly one line for the two sends, which also shows that the successful one logged no
    // error.
    EXPECT_EQ(h.ErrorLines(), std::vector<std::string>{"User not found"});
    EXPECT_FALSE(h.Shown("AccountsLoadingPanel"));
}

}  // namespace
}  // namespace zarvo::test
