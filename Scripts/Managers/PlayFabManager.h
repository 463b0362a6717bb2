// The user's e-mail account on the game backend: registration, login (by hand, and by itself at
// start with the login stored by the last successful one), the password-recovery mail and logout.
// Each login is counted, brings the title news and shows the account's name. Confirmations and
// errors go to the sliding notification; a registration whose address is taken opens a window.
//
// Frame loop only; the backend delivers its replies there. Requests are not serialised: a second
// press sends a second request, and each reply is handled in full when it arrives.
#pragma once

#include <string>

#include "platform/backend/PlayFabError.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/kit/ModalWindow.h"

namespace zarvo {

class PlayFabManager : public engine::Behaviour<PlayFabManager> {
  public:
    engine::Ref<ui::InputField> Login_EmailField;
    engine::Ref<ui::InputField> Login_PassField;
    engine::Ref<ui::InputField> Reg_NameField;
    engine::Ref<ui::InputField> Reg_EmailField;
    engine::Ref<ui::InputField> Reg_PassField;
    // No operation reads it: ForgotPassword works on the field its control passes.
    engine::Ref<ui::InputField> Recovery_EmailField;
    engine::Ref<engine::Object> LoginBtn;
    engine::Ref<engine::Object> LogoutBtn;
    engine::Ref<engine::Object> LoadingPanel;
    engine::Ref<engine::Object> LoginPage;
    engine::Ref<engine::Object> MenuPage;
    engine::Ref<ui::Text> LoggedInAsText;
    engine::Ref<ui::kit::ModalWindow> AlreadyExistsModal;
    engine::Ref<ui::kit::ModalWindow> VantelAccountsInfoModal;

    static engine::Ref<PlayFabManager> Instance;

    // The stored login: the address among the local preferences, the password in the protected
    // credential storage.
    static constexpr const char* kEmailKey = "EmailAddress";
    static constexpr const char* kPasswordEntry = "Password";

    void Awake() override;
    // Logs in with the stored login, or explains accounts when none is stored.
    void Start() override;
    void Remap(const engine::RefMap& map) override;

    void Login();
    void RegisterAccount();
    void ForgotPassword(ui::InputField* EmailField);
    void Logout();
    // The failure handler of login, registration and recovery mail.
    void OnError(const backend::PlayFabError& error);

  private:
    // `email` and `password` are what this login sent: a second reply, after the first cleared
    // the form, must not store an empty login over the good one.
    void OnAccountLogin(const std::string& email, const std::string& password);
    void OnAccountRegister();
    void OnRecoveryRequestSuccess();
    void RequestAccountInfo();
    void ShowLoading();
    void HideLoading();
    // Calls that reach this component only while it lives.
    engine::Ref<PlayFabManager> Self() { return engine::Ref<PlayFabManager>(this); }
};

}  // namespace zarvo
