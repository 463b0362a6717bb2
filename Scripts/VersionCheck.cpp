#include "Scripts/VersionCheck.h"

#include "platform/connectivity/ConnectivityProbe.h"
#include "platform/engine/Engine.h"

namespace zarvo {

void VersionCheck::Start() {
    connectivity::ConnectivityProbe* probe = engine().facilities().connectivity;
    if (!probe) return;
    // A result that arrives after the watch is gone finds nothing to change.
    probe->StartProbe([self = engine::Ref<VersionCheck>(this)](int result) {
        if (self) self->CompleteMethod(result);
    });
}

void VersionCheck::CompleteMethod(int connectionResult) {
    if (connectionResult != connectivity::kNetworkWorks) ShowAlert();
    StartCoroutine(CheckInternetConnectivity());
}

engine::Routine VersionCheck::CheckInternetConnectivity() {
    for (;;) {
        co_await engine::WaitForSeconds{kWatchSeconds};
        if (connectivity::ConnectivityProbe* probe = engine().facilities().connectivity)
            probe->StartProbe([self = engine::Ref<VersionCheck>(this)](int result) {
                if (self) self->checkInternet(result);
            });
    }
}

void VersionCheck::checkInternet(int connectionResult) {
    if (connectionResult != connectivity::kNetworkWorks)
        ShowAlert();
    else
        HideAlert();
}

void VersionCheck::ShowAlert() {
    ui::kit::ModalWindow* window = NetworkCheckWindow.get();
    if (!window) return;
    window->Title = kAlertTitle;
    window->Description = kAlertText;
    window->Refresh();
    engine::Object& object = window->gameObject();
    object.SetActive(true);
    // A window set to switch itself off at its first set-up does so during this activation;
    // the second one holds.
    if (!object.activeSelf()) object.SetActive(true);
}

void VersionCheck::HideAlert() {
    if (ui::kit::ModalWindow* window = NetworkCheckWindow.get())
        window->gameObject().SetActive(false);
}

}  // namespace zarvo
