/*
 * Keeps the state of one loaded ad, destroyed or not and how often shown, under a mutex, and
 * leaves the presenting to AdsSdk::Present.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdsSdk.h"

namespace zarvo::ads {

FullScreenAd::FullScreenAd(AdsSdk& sdk, AdFormat format, std::string adUnitId,
                           ResponseInfo response)
    : sdk_(sdk), format_(format), adUnitId_(std::move(adUnitId)), response_(std::move(response)) {}

bool FullScreenAd::CanShowAd() const {
    const bool once = sdk_.script().showableOnce;
    std::lock_guard lock(mutex_);
    // With showableOnce set, one Show is enough to make this false; without it, only Destroy does.
    return !destroyed_ && !(once && shown_ > 0);
}

void FullScreenAd::Show() {
    Show(nullptr);
}

void FullScreenAd::Show(std::function<void(Reward)> onReward) {
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        ++shown_;
    }
    // Called after the lock is released, so that Present can use this ad's locking methods without
    // deadlock.
    sdk_.Present(shared_from_this(), std::move(onReward));
}

void FullScreenAd::Destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
}

std::optional<ResponseInfo> FullScreenAd::GetResponseInfo() const {
    // Needs no lock, because the response is const from construction on.
    return response_;
}

bool FullScreenAd::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

int FullScreenAd::timesShown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

}  // namespace zarvo::ads
