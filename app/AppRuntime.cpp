/*
 * Builds the app's parts from one Settings value, lends them to the engine and takes them down
 * again. The constructor turns setting strings into typed values, creates the facilities and
 * writes their addresses into the engine's Facilities record. That record gets plain pointers, so
 * a facility must outlive its use there and a replaced one must be entered again. Loading the
 * screen is a separate step, which leaves room to swap the link opener or leave services out
 * first.
 */
#include "app/AppRuntime.h"

#include <cstdlib>

#include "platform/credentials/SecretServiceStore.h"
#include "platform/engine/Log.h"
#include "platform/links/DesktopLinkOpener.h"
#include "platform/share/DesktopShareSheet.h"
#include "screens/BuilderScreen.h"

namespace zarvo::app {
namespace {

device::RuntimePlatform PlatformOf(const config::Settings& settings) {
    device::RuntimePlatform p = device::RuntimePlatform::Android;
    if (!device::ParseProfile(settings.deviceProfile, p))
        engine::Log::Error("Unknown device profile '" + settings.deviceProfile +
                           "'; the phone profile is used");
    return p;
}

store::StoreAnswers StoreAnswersOf(const config::Settings& settings) {
    auto answers = store::ParseStoreAnswers(settings.storeAnswers);
    if (answers) return *answers;
    engine::Log::Error("Setting store-answers: " + answers.error() + "; the defaults are used");
    return {};
}

double TimeoutOf(const config::Settings& settings) {
    // strtod gives 0 for text that holds no number, so an empty or unreadable setting falls to 3
    // just as one out of range does: "2.5" gives 2.5, "60" gives 60, "61" and "-1" give 3.
    const double seconds = std::strtod(settings.connectivityTimeoutSeconds.c_str(), nullptr);
    return seconds > 0 && seconds <= 60 ? seconds : 3;
}

std::string PreferencesPath(const config::Settings& settings) {
    if (!settings.preferencesFile.empty()) return settings.preferencesFile;
    return DataFolder(settings) + "/preferences.json";
}

}  // namespace

std::string DataFolder(const config::Settings& settings) {
    if (!settings.dataFolder.empty()) return settings.dataFolder;
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the folder is
    // /data/zarvo; with neither variable it is relative to the working directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/zarvo";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/zarvo";
    return "zarvo-data";
}

// Members are initialised in the order the header declares them, whatever the order here.
// settings_ must precede those that read it, as the parameter has been moved from, and engine_ and
// web_ those they are passed to.
AppRuntime::AppRuntime(engine::Clock& clock, config::Settings settings,
                       std::unique_ptr<http::Transport> transport)
    : settings_(std::move(settings)),
      engine_(clock),
      web_(engine_, std::move(transport)),
      remoteConfig_(engine_, web_, settings_.remoteConfigSource),
      device_(PlatformOf(settings_)),
      gallery_(engine_),
      backend_(engine_, web_, settings_.backendBaseUrl),
      shareSheet_(std::make_unique<share::DesktopShareSheet>(engine_)),
      prefs_(std::make_unique<prefs::LocalPreferences>(
          PreferencesPath(settings_), prefs::LocalPreferences::Writes::InBackground)),
      layout_(engine_),
      render_(engine_),
      store_(engine_, StoreAnswersOf(settings_)),
      connectivity_(std::make_unique<connectivity::NetworkProbe>(
          web_, connectivity::ParseSites(settings_.connectivitySites), TimeoutOf(settings_))),
      links_(std::make_unique<links::DesktopLinkOpener>()),
      credentials_(std::make_unique<credentials::SecretServiceStore>(engine_.handOver())) {
    std::string scriptError;
    ads_ = std::make_unique<ads::AdsSdk>(engine_, ads::FromSettings(settings_, &scriptError));
    if (!scriptError.empty()) engine::Log::Error("Ads stand-in settings: " + scriptError);
    // While the SDK has a report to come, or one waits for the frame loop, a result is on its way.
    adsBusyProbe_ =
        engine_.AddBusyProbe([this] { return ads_->Busy() || !engine_.handOver().Empty(); });
    Facilities& f = engine_.facilities();
    f.settings = &settings_;
    f.web = &web_;
    f.remoteConfig = &remoteConfig_;
    f.device = &device_;
    f.prefs = prefs_.get();
    f.gallery = &gallery_;
    f.backend = &backend_;
    f.share = shareSheet_.get();
    f.audio = &audio_;
    f.layout = &layout_;
    f.textMeasurer = &measurer_;
    f.render = &render_;
    f.store = &store_;
    f.connectivity = connectivity_.get();
    f.push = &push_;
    f.links = links_.get();
    f.ads = ads_.get();
    f.credentials = credentials_.get();
}

void AppRuntime::LeaveOutDeviceServices() {
    Facilities& f = engine_.facilities();
    // Only the record's entries are cleared; the objects live on and their accessors still work.
    f.store = nullptr;
    f.connectivity = nullptr;
    f.push = nullptr;
}

void AppRuntime::SetLinkOpener(std::unique_ptr<links::LinkOpener> opener) {
    // This destroys the old opener, so the record must get the new address at once or it would
    // keep a dangling pointer.
    links_ = std::move(opener);
    engine_.facilities().links = links_.get();
}

AppRuntime::~AppRuntime() {
    engine_.DestroyAll();  // while the facilities its components use still exist
    // As the app quits, the preferences reach the disk (the components make no save of their own).
    if (auto saved = prefs_->Save(); !saved)
        engine::Log::Error("The preferences could not be saved: " + saved.error());
    prefs_->Flush();  // the file is complete before the app is gone
    // The probe's lambda reads through ads_, so it has to go before ads_ is reset to null.
    engine_.RemoveBusyProbe(adsBusyProbe_);
    ads_.reset();  // its thread ends here, before the hand-over it posts to
}

void AppRuntime::DrawAdsOverScreen() {
    // The canvas is looked up when the SDK asks for it, so this may be called before the screen
    // loads.
    ads_->SetWindowParent([this] { return engine_.FindRoot("Canvas"); });
}

void AppRuntime::LoadBuilderScreen() {
    engine_.LoadScreen([](engine::Engine& e) { screens::BuildBuilderScreen(e); });
}

}  // namespace zarvo::app
