// AdsManager's full-screen ads: interstitial, rewarded and app-open, loaded once each when the
// SDK has started, shown on request, the app-open one only within its validity window. The load
// reports come from the SDK's thread and are handed to the frame loop; the reward report only
// logs and runs where it arrives.
#include <chrono>
#include <string>

#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/AdsReportLink.h"
#include "platform/ads/AdsSdk.h"
#include "platform/config/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/LocalPreferences.h"
#include "platform/text/GeneralNumber.h"

namespace zarvo {

using engine::Log;

// The points in which the three formats differ.
struct AdsManager::Format {
    ads::AdFormat kind;
    // The format's place in pendingLoad_, 0 to 2, different for each format.
    int index;
    // Points to a member of Settings rather than holding a text, so the id is read from the
    // settings in force when Load runs.
    std::string config::Settings::*adUnitId;
    const char* loading;
    const char* destroying;
    const char* loadError;
    // Logged when a load report brings neither an ad nor an error.
    const char* neither;
    const char* loaded;
    const char* showing;
    const char* notReady;
};

namespace {

using F = ads::AdFormat;

// Shared by the read in UpdateExpireTime and the write in SaveExpireTime. Under a changed key a
// window stored earlier is no longer found, and a new one opens.
const char* const kExpireTimeKey = "ExpireTime";

}  // namespace

// The table is static, so its rows last for the whole run; the load callbacks rely on this when
// they keep a reference to their row.
const AdsManager::Format& AdsManager::FormatOf(ads::AdFormat kind) {
    static const Format formats[] = {
        {F::Interstitial, 0, &config::Settings::interstitialAdUnitId, "Loading interstitial ad.",
         "Destroying interstitial ad.", "Interstitial ad failed to load an ad with error: ",
         "Unexpected error: Interstitial load event fired with null ad and null error.",
         "Interstitial ad loaded with response: ", "Showing interstitial ad.",
         "Interstitial ad is not ready yet."},
        {F::Rewarded, 1, &config::Settings::rewardedAdUnitId, "Loading rewarded ad.",
         "Destroying rewarded ad.", "Rewarded ad failed to load an ad with error: ",
         "Unexpected error: Rewarded load event fired with null ad and null error.",
         "Rewarded ad loaded with response: ", "Showing rewarded ad.",
         "Rewarded ad is not ready yet."},
        {F::AppOpen, 2, &config::Settings::appOpenAdUnitId, "Loading app open ad.",
         "Destroying app open ad.", "App open ad failed to load an ad with error : ",
         "Unexpected error: App open ad load event fired with null ad and null error.",
         "App open ad loaded with response : ", "Showing app open ad.",
         "App open ad is not ready yet."},
    };
    // The enum value is the row number, so the rows must stay in the order of the AdFormat values.
    return formats[static_cast<int>(kind)];
}

// Returns the field itself by reference, so Load and Show can look at it while OnAdLoaded and
// Destroy replace its content.
std::shared_ptr<ads::FullScreenAd>& AdsManager::FieldOf(const Format& format) {
    switch (format.kind) {
        case F::Interstitial:
            return _interstitialAd;
        case F::Rewarded:
            return _rewardedAd;
        case F::AppOpen:
            break;
    }
    return _appOpenAd;
}

void AdsManager::LoadInterstitialAd() {
    Load(FormatOf(F::Interstitial));
}
void AdsManager::LoadRewardedAd() {
    Load(FormatOf(F::Rewarded));
}
void AdsManager::LoadAppOpenAd() {
    Load(FormatOf(F::AppOpen));
}

// Starts one load: gives up the ad held for the format, takes a new load number and asks the SDK.
// The answer travels from the SDK's thread through handOver to OnAdLoaded in the frame loop.
void AdsManager::Load(const Format& format) {
    if (FieldOf(format)) Destroy(format);
    Log::Info(format.loading);
    ads::AdsSdk* sdk = this->sdk();
    if (!sdk) return;
    const config::Settings* settings = engine().facilities().settings;
    // Numbers start at 1, which leaves 0 free for "none", and run across all formats. If the first
    // three loads take 1, 2 and 3 and the interstitial is loaded again, it takes 4; a late report
    // for 1 then no longer matches and its ad is destroyed.
    const std::uint64_t load = pendingLoad_[format.index] = ++lastLoad_;
    Link link = MakeLink();
    sdk->Load(
        format.kind, settings ? settings->*format.adUnitId : std::string(), ads::AdRequest{},
        [link, &format, load](std::shared_ptr<ads::FullScreenAd> ad, const ads::AdError* error) {
            // The error is copied because the posted work runs after this callback may have
            // returned, when the SDK's pointer need not be valid.
            std::optional<ads::AdError> kept;
            if (error) kept = *error;
            // The link is captured instead of this, so the work can find out in the frame loop
            // whether the manager still exists.
            link->handOver->Post([link, &format, load, ad = std::move(ad), kept] {
                if (AdsManager* manager = link->manager.get())
                    manager->OnAdLoaded(format, load, ad, kept ? &*kept : nullptr);
                else if (ad)
                    ad->Destroy();  // nobody is left to hold it
            });
        });
}

void AdsManager::OnAdLoaded(const Format& format, std::uint64_t load,
                            std::shared_ptr<ads::FullScreenAd> ad, const ads::AdError* error) {
    // Only the first report of the load under way counts: a second one would replace an ad that
    // nothing destroyed.
    if (pendingLoad_[format.index] != load) {
        if (ad) ad->Destroy();
        return;
    }
    // Cleared before the outcome is looked at, so failed loads are closed too and a repeated
    // report of the same number is turned away above.
    pendingLoad_[format.index] = 0;
    if (error) {
        Log::Error(format.loadError + error->ToString());
        return;
    }
    if (!ad) {
        Log::Error(format.neither);
        return;
    }
    const auto info = ad->GetResponseInfo();
    Log::Info(format.loaded + (info ? info->ToString() : std::string()));
    // The field was emptied when the load began, and a load's number is accepted once, so no live
    // ad is overwritten here.
    FieldOf(format) = std::move(ad);
    if (format.kind == F::AppOpen) UpdateExpireTime();
}

void AdsManager::DestroyInterstitialAd() {
    Destroy(FormatOf(F::Interstitial));
}
void AdsManager::DestroyRewardedAd() {
    Destroy(FormatOf(F::Rewarded));
}
void AdsManager::DestroyAppOpenAd() {
    Destroy(FormatOf(F::AppOpen));
}

// Does nothing when no ad is held, so it can be called repeatedly. It leaves pendingLoad_ alone: a
// load still under way will fill the field when it reports.
void AdsManager::Destroy(const Format& format) {
    auto& field = FieldOf(format);
    if (!field) return;
    Log::Info(format.destroying);
    field->Destroy();
    field = nullptr;
}

void AdsManager::ShowInterstitialAd() {
    Show(FormatOf(F::Interstitial));
}
void AdsManager::ShowRewardedAd() {
    Show(FormatOf(F::Rewarded));
}
void AdsManager::ShowAppOpenAd() {
    Show(FormatOf(F::AppOpen));
}

// Shows the held ad or logs one "not ready" text, whether the ad is missing, refuses to be shown
// or is past its window. The ad stays in its field afterwards, and no new load is started here.
void AdsManager::Show(const Format& format) {
    const auto& ad = FieldOf(format);
    // The null test must come first, as CanShowAd is called through the pointer. The window's end
    // is exclusive: an app-open ad valid until 14:00:00 is refused at exactly 14:00:00.
    const bool showable =
        ad && ad->CanShowAd() &&
        (format.kind != F::AppOpen || engine::LocalNow(engine().clock()) < _expireTime);
    if (!showable) {
        Log::Error(format.notReady);
        return;
    }
    Log::Info(format.showing);
    if (format.kind == F::Rewarded) {
        ad->Show([](ads::Reward reward) {
            Log::Info("Rewarded ad granted a reward: " + text::GeneralNumber(reward.Amount) + " " +
                      reward.Type);
        });
    } else {
        ad->Show();
    }
}

// The validity window: a stored end that is still ahead is adopted as it is; otherwise (none
// stored, ended, or text that does not read as "yyyy-MM-dd HH:mm:ss") a new window of TIMEOUT
// opens now and is stored at once.
void AdsManager::UpdateExpireTime() {
    prefs::LocalPreferences* prefs = engine().facilities().prefs;
    const std::string stored = prefs ? prefs->GetString(kExpireTimeKey) : std::string();
    const engine::LocalDateTime now = engine::LocalNow(engine().clock());
    // With a stored end of 14:00:00, a load at 13:30:00 keeps it and leaves half an hour; a load
    // at 14:00:00 opens a window until 18:00:00. Loading a fresh ad therefore does not extend a
    // window that is still running.
    if (!stored.empty())
        if (const auto end = engine::ReadLocalDateTime(stored); end && *end > now) {
            _expireTime = *end;
            Log::Info("Expiration Time: " + engine::FormatLocalDateTime(_expireTime));
            return;
        }
    // Set before saving, so the window also holds for this run when there are no preferences or
    // the save fails.
    _expireTime = now + std::chrono::microseconds(TIMEOUT);
    SaveExpireTime(_expireTime);
    Log::Info("Expiration Time: " + engine::FormatLocalDateTime(_expireTime));
}

void AdsManager::SaveExpireTime(engine::LocalDateTime expireTime) {
    prefs::LocalPreferences* prefs = engine().facilities().prefs;
    if (!prefs) return;
    prefs->SetString(kExpireTimeKey, engine::FormatLocalDateTime(expireTime));
    if (auto saved = prefs->Save(); !saved)
        Log::Error("The local preferences could not be saved: " + saved.error());
}

}  // namespace zarvo
