// AdsManager at start: the consent step, then the SDK's start and the three full-screen loads.
// The consent reports run on the SDK's thread and only log or ask for the next step; the
// start-up completion is handed to the frame loop, where the loads begin.
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/AdsReportLink.h"
#include "platform/ads/AdsSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace zarvo {

using engine::Log;

AdsManager::Link AdsManager::MakeLink() {
    auto link = std::make_shared<ReportLink>();
    link->sdk = sdk();
    link->handOver = &engine().handOver();
    link->manager = engine::Ref<AdsManager>(this);
    return link;
}

void AdsManager::Start() {
    // Only the published manager runs the step: a later copy is already on its way out, and the
    // first one lives for the whole run, so the step runs once.
    if (Instance.get() != this) return;
    ads::AdsSdk* sdk = this->sdk();
    if (!sdk) return;
    ads::ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = false;
    Link link = MakeLink();
    sdk->RequestConsentInfoUpdate(
        request, [link](const ads::AdError* error) { OnConsentInfoUpdated(link, error); });
}

void AdsManager::OnConsentInfoUpdated(const Link& link, const ads::AdError* consentError) {
    if (consentError) {
        Log::Error(consentError->ToString());
        return;
    }
    if (link->sdk->consentStatus() == ads::ConsentStatus::Required) {
        link->sdk->LoadAndShowConsentFormIfRequired(
            [link](const ads::AdError* formError) { OnConsentFormDismissed(link, formError); });
        return;
    }
    InitAds(link);
}

void AdsManager::OnConsentFormDismissed(const Link& link, const ads::AdError* formError) {
    if (formError) {
        Log::Error(formError->ToString());
        return;
    }
    if (link->sdk->CanRequestAds()) InitAds(link);
}

void AdsManager::InitAds(const Link& link) {
    if (link->started.exchange(true)) return;
    link->sdk->Initialize([link](ads::InitializationStatus) {
        link->handOver->Post([link] {
            AdsManager* manager = link->manager.get();
            if (!manager) return;  // the app is closing
            manager->LoadInterstitialAd();
            manager->LoadRewardedAd();
            manager->LoadAppOpenAd();
        });
    });
}

}  // namespace zarvo
