// One loaded full-screen ad of the SDK stand-in: interstitial, rewarded or app-open. Showing it
// puts the SDK's full-screen window over the app until the user closes it; a rewarded ad closed
// after it has run to its end pays its reward. Calls may come from any thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace zarvo::ads {

class AdsSdk;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    FullScreenAd(AdsSdk& sdk, AdFormat format, std::string adUnitId, ResponseInfo response);

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }

    // False once destroyed, and (as the script says) once shown.
    bool CanShowAd() const;
    // Interstitial and app-open ads.
    void Show();
    // Rewarded ads: `onReward` runs on the SDK's thread when the user earns the reward.
    void Show(std::function<void(Reward)> onReward);
    void Destroy();
    std::optional<ResponseInfo> GetResponseInfo() const;

    bool destroyed() const;
    int timesShown() const;

  private:
    AdsSdk& sdk_;
    const AdFormat format_;
    const std::string adUnitId_;
    const ResponseInfo response_;
    mutable std::mutex mutex_;
    bool destroyed_ = false;
    int shown_ = 0;
};

}  // namespace zarvo::ads
