// The banner format of the advertising SDK. Its events may arrive on the SDK's thread; handlers
// are set in the frame loop before any load and read under the view's lock.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace zarvo::ads {

class AdsSdk;

class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    static std::shared_ptr<BannerView> Create(AdsSdk& sdk, std::string adUnitId, AdSize size,
                                              AdPosition position);

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError*)> OnBannerAdLoadFailed;
    std::function<void(AdValue)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;

    void LoadAd(AdRequest request);
    void Show();
    void Hide();
    void Destroy();
    std::optional<ResponseInfo> GetResponseInfo() const;

    bool visible() const;
    bool destroyed() const;
    const std::string& adUnitId() const { return adUnitId_; }

    // Raises an event as the SDK would, from the SDK's thread (tests and the desktop host).
    enum class Event {
        Loaded,
        Failed,
        FailedWithoutError,
        Paid,
        Impression,
        Clicked,
        Opened,
        Closed
    };
    void Raise(Event event, AdValue paid = {});

  private:
    BannerView(AdsSdk& sdk, std::string adUnitId, AdSize size, AdPosition position);
    void Deliver(Event event, AdValue paid, const AdError& error);

    AdsSdk& sdk_;
    mutable std::mutex mutex_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;
    bool destroyed_ = false;
    std::optional<ResponseInfo> response_;
    int loads_ = 0;
};

}  // namespace zarvo::ads
