// The one component that talks to the advertising SDK. The first manager made publishes itself
// and lives across screen changes; a later copy removes itself. At start the first manager runs
// the consent step, starts the SDK and loads one interstitial, one rewarded and one app-open ad
// (AdsManagerConsent.cpp, AdsManagerFullScreen.cpp); it also holds the banner view
// (AdsManager.cpp).
//
// Threads: the SDK reports on a thread of its own. The consent reports and the reward report run
// there and only log or ask the SDK for the next step; the start-up completion and the three load
// reports are handed to the frame loop, where everything else runs.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/LocalTime.h"

namespace zarvo {

namespace ads {
class AdsSdk;
}

// The banner view slot. The SDK's event handlers read it from the SDK's thread while the frame
// loop may replace it, so it is shared behind a lock.
class BannerSlot {
  public:
    std::shared_ptr<ads::BannerView> get() const {
        std::lock_guard lock(state_->mutex);
        return state_->view;
    }
    void set(std::shared_ptr<ads::BannerView> view) {
        std::lock_guard lock(state_->mutex);
        state_->view = std::move(view);
    }
    explicit operator bool() const { return get() != nullptr; }

    struct State {
        mutable std::mutex mutex;
        std::shared_ptr<ads::BannerView> view;
    };
    std::weak_ptr<State> watch() const { return state_; }

  private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class AdsManager : public engine::Behaviour<AdsManager> {
  public:
    // The loaded full-screen ads; frame loop only.
    std::shared_ptr<ads::FullScreenAd> _interstitialAd;
    std::shared_ptr<ads::FullScreenAd> _rewardedAd;
    BannerSlot _bannerView;
    std::shared_ptr<ads::FullScreenAd> _appOpenAd;

    static engine::Ref<AdsManager> Instance;

    void Awake() override;
    void Start() override;

    void CreateBannerView();
    void LoadBannerAd();
    void ShowBannerAd() {}
    void HideBannerAd();
    void DestroyBannerView();

    void DestroyRewardedAd();
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void ShowAppOpenAd();

    // The end of the app-open ad's validity window (earliest possible until an app-open ad loads).
    engine::LocalDateTime expireTime() const { return _expireTime; }

  private:
    // Tests reach the private loads and destroys, which the system itself runs once per run.
    friend struct AdsManagerTestAccess;

    // What a report on the SDK's thread may use (AdsReportLink.h).
    struct ReportLink;
    using Link = std::shared_ptr<const ReportLink>;
    Link MakeLink();

    // The consent step.
    static void OnConsentInfoUpdated(const Link& link, const ads::AdError* consentError);
    static void OnConsentFormDismissed(const Link& link, const ads::AdError* formError);
    static void InitAds(const Link& link);

    // The full-screen formats.
    struct Format;
    static const Format& FormatOf(ads::AdFormat format);
    std::shared_ptr<ads::FullScreenAd>& FieldOf(const Format& format);
    void LoadInterstitialAd();
    void LoadRewardedAd();
    void LoadAppOpenAd();
    void Load(const Format& format);
    void OnAdLoaded(const Format& format, std::uint64_t load, std::shared_ptr<ads::FullScreenAd> ad,
                    const ads::AdError* error);
    void DestroyInterstitialAd();
    void DestroyAppOpenAd();
    void Destroy(const Format& format);
    void Show(const Format& format);
    void UpdateExpireTime();
    void SaveExpireTime(engine::LocalDateTime expireTime);

    void ListenToBannerAdEvents();
    ads::AdsSdk* sdk() const;

    // A wall-clock date and time, as the stored text is: a window that spans a change of the
    // clocks ends at its start's time of day plus four hours.
    engine::LocalDateTime _expireTime = engine::kEarliestLocal;
    // How long a freshly loaded app-open ad stays valid.
    const engine::Ticks TIMEOUT = engine::Seconds(4 * 60 * 60);
    // The load under way per format (0: none). A report for any other load is not this one's:
    // the SDK reported twice, or too late.
    std::uint64_t pendingLoad_[3] = {0, 0, 0};
    std::uint64_t lastLoad_ = 0;
};

}  // namespace zarvo
