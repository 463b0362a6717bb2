// Publication, the start with or without a stored login, login, logout and the account's name.
#include "Scripts/Managers/PlayFabManager.h"

#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/NewsManager.h"
#include "Scripts/Managers/SlidingNotifyManager.h"
#include "platform/backend/GameBackend.h"
#include "platform/config/Settings.h"
#include "platform/credentials/CredentialStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Facilities.h"
#include "platform/engine/Log.h"
#include "platform/prefs/LocalPreferences.h"

namespace zarvo {

using engine::Log;

engine::Ref<PlayFabManager> PlayFabManager::Instance;

namespace {

constexpr const char* kLoadingText = "Loading...";

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

std::string TextOf(const engine::Ref<ui::InputField>& field) {
    auto* f = field.get();
    return f ? f->text() : std::string{};
}

void Clear(const engine::Ref<ui::InputField>& field) {
    if (auto* f = field.get()) f->SetText("");
}

}  // namespace

void PlayFabManager::Awake() {
    Instance = Self();
}

void PlayFabManager::Remap(const engine::RefMap& map) {
    map(Login_EmailField);
    map(Login_PassField);
    map(Reg_NameField);
    map(Reg_EmailField);
    map(Reg_PassField);
    map(Recovery_EmailField);
    map(LoginBtn);
    map(LogoutBtn);
    map(LoadingPanel);
    map(LoginPage);
    map(MenuPage);
    map(LoggedInAsText);
    map(AlreadyExistsModal);
    map(VantelAccountsInfoModal);
}

void PlayFabManager::Start() {
    const Facilities& f = engine().facilities();
    if (!f.prefs || !f.prefs->HasKey(kEmailKey)) {
        if (auto* window = VantelAccountsInfoModal.get()) window->Open();
        return;
    }
    std::string password;
    if (!f.credentials) {
        Log::Error("The stored password cannot be read: no credential storage");
    } else if (auto read = f.credentials->Read(kPasswordEntry); !read) {
        Log::Error("The stored password cannot be read: " + read.error());
    } else if (*read) {
        password = std::move(**read);
    }
    if (auto* field = Login_EmailField.get()) field->SetText(f.prefs->GetString(kEmailKey));
    if (auto* field = Login_PassField.get()) field->SetText(std::move(password));
    Login();
}

void PlayFabManager::ShowLoading() {
    auto* panel = LoadingPanel.get();
    if (!panel) return;
    panel->SetActive(true);
    if (auto* label = panel->GetComponentInChildren<ui::Text>()) label->SetText(kLoadingText);
}

void PlayFabManager::HideLoading() {
    SetShown(LoadingPanel, false);
}

void PlayFabManager::Login() {
    ShowLoading();
    const Facilities& f = engine().facilities();
    if (!f.backend) {
        Log::Error("No game backend; the login is not sent");
        return;
    }
    std::string email = TextOf(Login_EmailField), password = TextOf(Login_PassField);
    f.backend->LoginWithEmailAddress(
        f.settings ? f.settings->loginTitleId : std::string{}, email, password,
        [self = Self(), email, password](const backend::LoginResult&) {
            if (auto* me = self.get()) me->OnAccountLogin(email, password);
        },
        [self = Self()](const backend::PlayFabError& error) {
            if (auto* me = self.get()) me->OnError(error);
        });
}

void PlayFabManager::OnAccountLogin(const std::string& email, const std::string& password) {
    SetShown(LoginPage, false);

    const Facilities& f = engine().facilities();
    if (f.prefs) f.prefs->SetString(kEmailKey, email);
    // Without a credential storage the login still counts; the next start finds no password.
    if (!f.credentials) {
        Log::Error("The password is not stored: no credential storage");
    } else {
        f.credentials->Store(kPasswordEntry, password, [](std::expected<void, std::string> stored) {
            if (!stored) Log::Error("The password is not stored: " + stored.error());
        });
    }

    Clear(Login_EmailField);
    Clear(Login_PassField);
    SlidingNotifyManager::Report("Success", "You have been logged in successfully!");
    SetShown(LogoutBtn, true);
    SetShown(LoginBtn, false);
    SetShown(MenuPage, true);
    HideLoading();

    if (auto* data = DataManager::Instance.get()) data->IncrementPlayerStatistics("LoginCounts", 1);
    if (auto* news = NewsManager::Instance.get()) news->CheckNews();
    RequestAccountInfo();
}

void PlayFabManager::RequestAccountInfo() {
    auto* backend = engine().facilities().backend;
    if (!backend) return;
    backend->GetAccountInfo(
        [self = Self()](const backend::AccountInfo& account) {
            auto* me = self.get();
            if (!me) return;
            // An account without a display name shows the greeting alone.
            if (auto* label = me->LoggedInAsText.get())
                label->SetText("Logged In As " + account.TitleDisplayName);
        },
        [](const backend::PlayFabError&) { Log::Error("Error retrieving account info"); });
}

void PlayFabManager::Logout() {
    SetShown(LoginPage, true);
    SetShown(LoginBtn, true);
    SetShown(MenuPage, false);
    ShowLoading();
    HideLoading();

    const Facilities& f = engine().facilities();
    if (f.backend) f.backend->ForgetAllCredentials();
    if (f.prefs) f.prefs->DeleteKey(kEmailKey);
    if (f.credentials)
        f.credentials->Delete(kPasswordEntry, [](std::expected<void, std::string> removed) {
            if (!removed)
                Log::Error("The stored password could not be removed: " + removed.error());
        });
    if (auto* label = LoggedInAsText.get()) label->SetText("");
}

}  // namespace zarvo
