// Registration, the password-recovery mail, and the failure handler they share with the login.
#include "Scripts/Managers/PlayFabManager.h"
#include "Scripts/Managers/SlidingNotifyManager.h"
#include "platform/backend/GameBackend.h"
#include "platform/config/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Facilities.h"
#include "platform/engine/Log.h"

namespace zarvo {

using engine::Log;

namespace {

// The service sends this in the error's details, not in its message.
constexpr const char* kAlreadyRegistered = "Email address already exists";

std::string TextOf(const engine::Ref<ui::InputField>& field) {
    auto* f = field.get();
    return f ? f->text() : std::string{};
}

backend::GameBackend::ErrorCallback ErrorsTo(engine::Ref<PlayFabManager> self) {
    return [self](const backend::PlayFabError& error) {
        if (auto* me = self.get()) me->OnError(error);
    };
}

}  // namespace

void PlayFabManager::RegisterAccount() {
    const Facilities& f = engine().facilities();
    if (!f.backend) {
        Log::Error("No game backend; the registration is not sent");
    } else {
        f.backend->RegisterPlayFabUser(
            f.settings ? f.settings->loginTitleId : std::string{}, TextOf(Reg_EmailField),
            TextOf(Reg_PassField), std::nullopt, TextOf(Reg_NameField),
            [self = Self()](const backend::RegisterPlayFabUserResult&) {
                if (auto* me = self.get()) me->OnAccountRegister();
            },
            ErrorsTo(Self()));
    }
    ShowLoading();
}

void PlayFabManager::OnAccountRegister() {
    SlidingNotifyManager::Report("Success", "Account has been created successfully!");
    for (auto* field : {Reg_NameField.get(), Reg_EmailField.get(), Reg_PassField.get()})
        if (field) field->SetText("");
    HideLoading();
}

void PlayFabManager::ForgotPassword(ui::InputField* EmailField) {
    const Facilities& f = engine().facilities();
    if (!f.backend) {
        Log::Error("No game backend; the recovery mail is not asked for");
    } else {
        f.backend->SendAccountRecoveryEmail(
            f.settings ? f.settings->recoveryTitleId : std::string{},
            EmailField ? EmailField->text() : std::string{},
            [self = Self()] {
                if (auto* me = self.get()) me->OnRecoveryRequestSuccess();
            },
            ErrorsTo(Self()));
    }
    ShowLoading();
    if (auto* window = AlreadyExistsModal.get(); window && window->gameObject().activeSelf())
        window->Close();
}

void PlayFabManager::OnRecoveryRequestSuccess() {
    SlidingNotifyManager::Report("Success", "Password reset mail sent!");
    HideLoading();
}

void PlayFabManager::OnError(const backend::PlayFabError& error) {
    if (error.GenerateErrorReport().find(kAlreadyRegistered) != std::string::npos) {
        if (auto* window = AlreadyExistsModal.get()) {
            window->gameObject().SetActive(true);
            window->Open();
        }
    } else {
        Log::Error(error.ErrorMessage);
        SlidingNotifyManager::Report("Error", error.ErrorMessage);
    }
    HideLoading();
}

}  // namespace zarvo
