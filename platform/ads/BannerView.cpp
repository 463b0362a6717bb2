/*
 * Turns scripted load results and raised events into calls on the banner's handlers. LoadAd and
 * Raise both pass a closure to AdsSdk::Report, and each closure ends in Deliver, which drops the
 * event if the view is destroyed and otherwise calls the one matching handler, if it is set. The
 * closures hold a shared pointer to the view, so it stays alive until its pending reports have
 * run. The mutex guards visibility, destruction, the load count and the last response.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdsSdk.h"

namespace zarvo::ads {

std::shared_ptr<BannerView> BannerView::Create(AdsSdk& sdk, std::string adUnitId, AdSize size,
                                               AdPosition position) {
    // The constructor is private, so std::make_shared cannot reach it. The shared pointer made
    // here is what lets shared_from_this work in LoadAd and Raise.
    return std::shared_ptr<BannerView>(new BannerView(sdk, std::move(adUnitId), size, position));
}

BannerView::BannerView(AdsSdk& sdk, std::string adUnitId, AdSize size, AdPosition position)
    : sdk_(sdk), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::LoadAd(AdRequest) {
    // The load's own number, copied under the lock, so that a later LoadAd cannot change the ID
    // this load reports: the second load always gives "standin-banner-2".
    int n;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        n = ++loads_;
    }
    // A copy, so the failure forced below for an empty ad unit ID leaves the shared script as it
    // was. That check comes before the one for Never, so an empty ID is reported even when the
    // script says to stay silent.
    FormatScript how = sdk_.script().banner;
    if (adUnitId_.empty()) {
        how.outcome = FormatScript::Outcome::Fails;
        how.error = AdError{1, "Invalid request: the ad unit ID is empty."};
    }
    using O = FormatScript::Outcome;
    if (how.outcome == O::Never) return;
    auto self = shared_from_this();
    sdk_.Report(
        [self, how, n] {
            const bool loaded = how.outcome == O::Loads || how.outcome == O::Twice;
            if (loaded) {
                std::lock_guard lock(self->mutex_);
                self->response_ =
                    ResponseInfo{"standin-banner-" + std::to_string(n), "StandInAdapter"};
            }
            const Event event = loaded                      ? Event::Loaded
                                : how.outcome == O::Neither ? Event::FailedWithoutError
                                                            : Event::Failed;
            self->Deliver(event, {}, how.error);
            // The second report repeats the event but keeps the same response, since both belong
            // to load n.
            if (how.outcome == O::Twice) self->Deliver(event, {}, how.error);
        },
        how.delayMs);
}

void BannerView::Show() {
    std::lock_guard lock(mutex_);
    // Show after Destroy leaves the view hidden.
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
    // Only a Failed event passes this error on. Raising Loaded calls the handler but sets no
    // response; only LoadAd does that.
    const AdError error = sdk_.script().banner.error;
    sdk_.Report([self, event, paid, error] { self->Deliver(event, paid, error); });
}

void BannerView::Deliver(Event event, AdValue paid, const AdError& error) {
    {
        // The lock ends with this block, before any handler runs: the mutex is not recursive, so a
        // handler that called Hide or Destroy under it would deadlock.
        std::lock_guard lock(mutex_);
        if (destroyed_) return;  // a destroyed view reports nothing more
    }
    switch (event) {
        case Event::Loaded:
            if (OnBannerAdLoaded) OnBannerAdLoaded();
            break;
        case Event::Failed:
            if (OnBannerAdLoadFailed) OnBannerAdLoadFailed(&error);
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
