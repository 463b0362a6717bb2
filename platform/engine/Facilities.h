// The platform's facilities of one app: a record of plain pointers to the facilities that the
// app runtime (app/AppRuntime) builds and owns. The engine only names them. Components reach it
// through their engine:
//
//     auto& web = *engine().facilities().web;
//
// A test or a benchmark fills a record of its own, with stand-ins where it wants them, and hands
// it to its engine. Nothing here is global: two engines with two records share nothing.
// A member that is null is a facility that this composition does not have.
#pragma once

namespace zarvo {

namespace config {
struct Settings;
}
namespace http {
class WebClient;
}
namespace remote_config {
class RemoteConfiguration;
}
namespace device {
class Device;
}
namespace prefs {
class LocalPreferences;
}
namespace gallery {
class GalleryPicker;
}
namespace backend {
class GameBackend;
}
namespace share {
class ShareSheet;
}
namespace ads {
class AdsSdk;
}
namespace store {
class AppStore;
}
namespace connectivity {
class ConnectivityProbe;
}
namespace push {
class PushMessaging;
}
namespace links {
class LinkOpener;
}
namespace audio {
class AudioMixer;
}
namespace ui {
class LayoutSystem;
class TextMeasurer;
}  // namespace ui
namespace render {
class RenderPass;
}
namespace credentials {
class CredentialStore;
}

struct Facilities {
    const config::Settings* settings = nullptr;
    http::WebClient* web = nullptr;
    remote_config::RemoteConfiguration* remoteConfig = nullptr;
    device::Device* device = nullptr;
    prefs::LocalPreferences* prefs = nullptr;
    gallery::GalleryPicker* gallery = nullptr;
    backend::GameBackend* backend = nullptr;
    share::ShareSheet* share = nullptr;
    ads::AdsSdk* ads = nullptr;
    store::AppStore* store = nullptr;
    connectivity::ConnectivityProbe* connectivity = nullptr;
    push::PushMessaging* push = nullptr;
    links::LinkOpener* links = nullptr;
    audio::AudioMixer* audio = nullptr;
    // The layout pass of this engine's screens, and the measurer it sets text with (null: an
    // estimate from the font size).
    ui::LayoutSystem* layout = nullptr;
    ui::TextMeasurer* textMeasurer = nullptr;
    // The Render phase: this engine's cameras paint their targets.
    render::RenderPass* render = nullptr;
    credentials::CredentialStore* credentials = nullptr;
};

}  // namespace zarvo
