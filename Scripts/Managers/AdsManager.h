// The one component that talks to the advertising SDK. The first manager made publishes itself
// and lives across screen changes; a later copy removes itself. This file holds the manager and
// its banner view.
#pragma once

#include <memory>
#include <mutex>

#include "platform/ads/BannerView.h"
#include "platform/engine/Component.h"

namespace zarvo {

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
    BannerSlot _bannerView;

    static engine::Ref<AdsManager> Instance;

    void Awake() override;

    void CreateBannerView();
    void LoadBannerAd();
    void ShowBannerAd() {}
    void HideBannerAd();
    void DestroyBannerView();

  private:
    void ListenToBannerAdEvents();
};

}  // namespace zarvo
