/*
 * Publishes the first manager and runs the banner view from creation to destruction. LoadBannerAd
 * makes a view when there is none, and CreateBannerView destroys an old one first, so the manager
 * holds one at a time. The handlers are attached right after creation, before an ad is requested.
 * The view lives in the locked slot _bannerView, which the loaded handler reads from the SDK's
 * thread.
 */
#include "Scripts/Managers/AdsManager.h"

#include "platform/ads/AdsSdk.h"
#include "platform/config/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace zarvo {

using engine::Log;

engine::Ref<AdsManager> AdsManager::Instance;

void AdsManager::Awake() {
    // The copy's whole object is given up, not just this component, and Instance keeps naming the
    // first manager.
    if (Instance) {
        engine().Destroy(gameObject());
        return;
    }
    Instance = engine::Ref<AdsManager>(this);
    engine().DontDestroyOnLoad(gameObject());
}

ads::AdsSdk* AdsManager::sdk() const {
    // Null in an app composed without the SDK, so CreateBannerView, Start and Load test it before
    // use.
    return engine().facilities().ads;
}

void AdsManager::CreateBannerView() {
    Log::Info("Creating banner view.");
    // Replacing the slot's pointer alone would drop the old view without calling its Destroy.
    if (_bannerView) DestroyBannerView();
    ads::AdsSdk* sdk = this->sdk();
    if (!sdk) return;  // an app composed without the SDK has no banner to make
    const config::Settings* settings = engine().facilities().settings;
    _bannerView.set(ads::BannerView::Create(*sdk, settings ? settings->bannerAdUnitId : "",
                                            ads::AdSize::Banner(), ads::AdPosition::Top));
    ListenToBannerAdEvents();
    Log::Info("Banner view created.");
}

void AdsManager::LoadBannerAd() {
    if (!_bannerView) CreateBannerView();
    Log::Info("Loading banner ad.");
    // The slot is still empty here when there is no SDK; then nothing is loaded.
    if (auto view = _bannerView.get()) view->LoadAd(ads::AdRequest{});
}

void AdsManager::HideBannerAd() {
    if (auto view = _bannerView.get()) {
        Log::Info("Hiding banner view.");
        view->Hide();
    }
}

void AdsManager::DestroyBannerView() {
    if (auto view = _bannerView.get()) {
        Log::Info("Destroying banner view.");
        view->Destroy();
        _bannerView.set(nullptr);
    }
}

void AdsManager::ListenToBannerAdEvents() {
    // Precondition: the slot already holds the new view.
    auto view = _bannerView.get();
    // The handlers run on the SDK's thread: they only log, and reach the slot through a weak
    // handle so a report that comes after the manager is gone finds nothing.
    auto slot = _bannerView.watch();
    // Capturing the view itself would make it own a handler that owns it, and neither would be
    // freed.
    view->OnBannerAdLoaded = [slot] {
        std::string response;
        if (auto state = slot.lock()) {
            std::shared_ptr<ads::BannerView> held;
            {
                // The lock covers only the copy of the pointer, so the frame loop does not wait on
                // it while the SDK is asked for the response.
                std::lock_guard lock(state->mutex);
                held = state->view;
            }
            if (held)
                if (auto info = held->GetResponseInfo()) response = info->ToString();
        }
        Log::Info("Banner view loaded an ad with response : " + response);
    };
    view->OnBannerAdLoadFailed = [](const ads::AdError* error) {
        Log::Error("Banner view failed to load an ad with error : " +
                   (error ? error->ToString() : std::string()));
    };
    view->OnAdPaid = [](ads::AdValue value) {
        Log::Info("Banner view paid " + std::to_string(value.Value) + " " + value.CurrencyCode +
                  ".");
    };
    view->OnAdImpressionRecorded = [] { Log::Info("Banner view recorded an impression."); };
    view->OnAdClicked = [] { Log::Info("Banner view was clicked."); };
    view->OnAdFullScreenContentOpened = [] {
        Log::Info("Banner view full screen content opened.");
    };
    view->OnAdFullScreenContentClosed = [] {
        Log::Info("Banner view full screen content closed.");
    };
}

}  // namespace zarvo
