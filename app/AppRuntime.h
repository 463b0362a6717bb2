// Puts the app together: the engine on a given clock, the web client on a given transport, the
// remote configuration, the device, the local preferences, the layout and render passes, and the
// builder's screen. It owns every facility and fills the engine's record of them (Facilities).
// The window host, the headless host and the tests all compose the app through this one class.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdsSdk.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backend/GameBackend.h"
#include "platform/config/Settings.h"
#include "platform/connectivity/NetworkProbe.h"
#include "platform/credentials/CredentialStore.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/http/Transport.h"
#include "platform/http/WebClient.h"
#include "platform/links/LinkOpener.h"
#include "platform/prefs/LocalPreferences.h"
#include "platform/push/PushMessaging.h"
#include "platform/remote_config/RemoteConfiguration.h"
#include "platform/render/PangoTextMeasurer.h"
#include "platform/render/RenderPass.h"
#include "platform/share/ShareSheet.h"
#include "platform/store/AppStore.h"
#include "platform/ui/LayoutSystem.h"

namespace zarvo::app {

class AppRuntime {
  public:
    AppRuntime(engine::Clock& clock, config::Settings settings,
               std::unique_ptr<http::Transport> transport);
    ~AppRuntime();
    AppRuntime(const AppRuntime&) = delete;
    AppRuntime& operator=(const AppRuntime&) = delete;

    // Loads the builder's screen (its components wake, the remote configuration is fetched).
    void LoadBuilderScreen();
    // Lets the ads SDK stand-in draw its consent form and full-screen ads over the screen, where
    // they take the user's touches. The hosts do; a composition without it (tests of other parts)
    // keeps the form waiting unseen, so nothing of the ads covers the screen or writes the log.
    void DrawAdsOverScreen();

    engine::Engine& engine() { return engine_; }
    // The settings in use; a test may change them before the screen loads.
    config::Settings& settings() { return settings_; }
    http::WebClient& web() { return web_; }
    device::Device& device() { return device_; }
    prefs::LocalPreferences& prefs() { return *prefs_; }
    remote_config::RemoteConfiguration& remoteConfig() { return remoteConfig_; }
    gallery::GalleryPicker& gallery() { return gallery_; }
    backend::GameBackend& backend() { return backend_; }
    ui::LayoutSystem& layout() { return layout_; }
    // The share sheet in use; a test puts a recording one in the record over it.
    share::ShareSheet& shareSheet() { return *shareSheet_; }
    store::AppStore& store() { return store_; }
    connectivity::NetworkProbe& connectivity() { return *connectivity_; }
    push::PushMessaging& push() { return push_; }
    // The link opener in use: the desktop's, or one a test or headless run puts in its place.
    links::LinkOpener& links() { return *links_; }
    void SetLinkOpener(std::unique_ptr<links::LinkOpener> opener);
    // Takes the store, the connectivity probe and the push client out of the engine's record
    // before the screen loads: a harness that watches the builder alone then sees no probe
    // requests among its own and no device lines in its log.
    void LeaveOutDeviceServices();
    // The advertising SDK stand-in, scripted by the settings the runtime was made with; a test
    // scripts it through SetScript.
    ads::AdsSdk& ads() { return *ads_; }
    // The audio playback; the host gives it an output (the sound device, or the pull output).
    audio::AudioMixer& audio() { return audio_; }
    // The protected credential storage (the desktop's Secret Service).
    credentials::CredentialStore& credentials() { return *credentials_; }

  private:
    audio::AudioMixer audio_;  // first: it outlives every audio source and output
    config::Settings settings_;
    engine::Engine engine_;
    http::WebClient web_;
    remote_config::RemoteConfiguration remoteConfig_;
    device::Device device_;
    gallery::GalleryPicker gallery_;
    backend::GameBackend backend_;
    std::unique_ptr<share::ShareSheet> shareSheet_;
    std::unique_ptr<prefs::LocalPreferences> prefs_;
    ui::LayoutSystem layout_;
    render::PangoTextMeasurer measurer_;
    render::RenderPass render_;
    store::AppStore store_;
    std::unique_ptr<connectivity::NetworkProbe> connectivity_;
    push::PushMessaging push_;
    std::unique_ptr<links::LinkOpener> links_;
    std::unique_ptr<credentials::CredentialStore> credentials_;
    // Last: its thread stops before anything its reports reach goes.
    std::unique_ptr<ads::AdsSdk> ads_;
    int adsBusyProbe_ = 0;
};

// $XDG_DATA_HOME/zarvo (or ~/.local/share/zarvo) unless the settings name a folder.
std::string DataFolder(const config::Settings& settings);

}  // namespace zarvo::app
