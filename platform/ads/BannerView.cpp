#include "platform/ads/BannerView.h"

#include "platform/ads/AdsSdk.h"

namespace zarvo::ads {

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size,
                                               AdPosition position) {
    return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position));
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::LoadAd(AdRequest) {
    auto& sdk = AdsSdk::Current();
    int n;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        n = ++loads_;
    }
    const bool fail = sdk.failLoads;
    auto self = shared_from_this();
    sdk.Report(
        [self, fail, n] {
            if (!fail) {
                std::lock_guard lock(self->mutex_);
                self->response_ =
                    ResponseInfo{"standin-banner-" + std::to_string(n), "StandInAdapter"};
            }
            self->Deliver(fail ? Event::Failed : Event::Loaded, {});
        },
        sdk.loadDelayMs);
}

void BannerView::Show() {
    std::lock_guard lock(mutex_);
    visible_ = !destroyed_;
}

void BannerView::Hide() {
    std::lock_guard lock(mutex_);
    visible_ = false;
}

void BannerView::Destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    visible_ = false;
}

std::optional<ResponseInfo> BannerView::GetResponseInfo() const {
    std::lock_guard lock(mutex_);
    return response_;
}

bool BannerView::visible() const {
    std::lock_guard lock(mutex_);
    return visible_;
}

bool BannerView::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

void BannerView::Raise(Event event, AdValue paid) {
    auto self = shared_from_this();
    AdsSdk::Current().Report([self, event, paid] { self->Deliver(event, paid); });
}

void BannerView::Deliver(Event event, AdValue paid) {
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;  // a destroyed view reports nothing more
    }
    auto& sdk = AdsSdk::Current();
    switch (event) {
        case Event::Loaded:
            if (OnBannerAdLoaded) OnBannerAdLoaded();
            break;
        case Event::Failed:
            if (OnBannerAdLoadFailed) {
                AdError error{sdk.failCode, sdk.failMessage};
                OnBannerAdLoadFailed(&error);
            }
            break;
        case Event::FailedWithoutError:
            if (OnBannerAdLoadFailed) OnBannerAdLoadFailed(nullptr);
            break;
        case Event::Paid:
            if (OnAdPaid) OnAdPaid(paid);
            break;
        case Event::Impression:
            if (OnAdImpressionRecorded) OnAdImpressionRecorded();
            break;
        case Event::Clicked:
            if (OnAdClicked) OnAdClicked();
            break;
        case Event::Opened:
            if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
            break;
        case Event::Closed:
            if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
            break;
    }
}

}  // namespace zarvo::ads
