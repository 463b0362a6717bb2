// A connectivity watch, despite its name: probes the network once at start and then every 10
// seconds, and shows its alert window while the network does not work. Nothing goes to the log.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/kit/ModalWindow.h"

namespace zarvo {

class VersionCheck : public engine::Behaviour<VersionCheck> {
  public:
    static constexpr double kWatchSeconds = 10;
    static constexpr const char* kAlertTitle = "Alert";
    static constexpr const char* kAlertText = "No Internect Connection. Please try again later!";

    engine::Ref<ui::kit::ModalWindow> NetworkCheckWindow;

    void Start() override;
    void Remap(const engine::RefMap& map) override { map(NetworkCheckWindow); }

  private:
    void CompleteMethod(int connectionResult);
    engine::Routine CheckInternetConnectivity();
    void checkInternet(int connectionResult);
    void ShowAlert();
    void HideAlert();
};

}  // namespace zarvo
