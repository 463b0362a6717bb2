// Stand-in of the advertising SDK and its consent service (no ad network is reachable here). It
// behaves as the callers expect of the real one: it reports on a thread of its own, after a
// delay, and it shows its consent form and its full-screen ads as windows of its own over the
// app's screen, which the user answers and closes. A StandInScript says how it behaves.
//
// Threads: every call may come from any thread. Reports run on the SDK's thread, never under the
// SDK's lock. Windows are built, answered and closed in the engine's frame loop (the SDK hands
// them over). Destroy the SDK before the engine it was made with.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ads/AdTypes.h"
#include "platform/ads/StandInScript.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace zarvo::engine {
class Engine;
class Object;
}  // namespace zarvo::engine

namespace zarvo::ads {

class FullScreenAd;

class AdsSdk {
  public:
    using ErrorReport = std::function<void(const AdError*)>;
    using LoadReport = std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)>;

    explicit AdsSdk(engine::Engine& engine, StandInScript script = {});
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // The consent service.
    // Updates the consent information; `onUpdated` gets an error or none.
    void RequestConsentInfoUpdate(ConsentRequestParameters request, ErrorReport onUpdated);
    ConsentStatus consentStatus() const;
    // Shows the consent form when the status is required; `onDismissed` gets a form error or
    // none once the user has answered (at once when no form is required).
    void LoadAndShowConsentFormIfRequired(ErrorReport onDismissed);
    bool CanRequestAds() const;

    // Starts the SDK; `onComplete` gets the start-up status.
    void Initialize(std::function<void(InitializationStatus)> onComplete);

    // Loads a full-screen ad; `onLoaded` gets an ad or none and an error or none.
    void Load(AdFormat format, std::string adUnitId, AdRequest request, LoadReport onLoaded);

    // The user's side: answers the open consent form, closes the full-screen ad on the screen.
    // Frame loop (the windows' buttons call these); false when there is nothing to answer.
    bool AnswerConsentForm(bool consent);
    bool CloseAd();
    bool consentFormShown() const;
    // The ad on the screen, or none.
    std::shared_ptr<FullScreenAd> adOnScreen() const;

    // The app's screen, over which the windows are drawn (the last child of what it returns);
    // without it the form and the ads are "shown" without a window, and tests answer them.
    void SetWindowParent(std::function<engine::Object*()> parent);

    StandInScript script() const;
    void SetScript(StandInScript script);

    // What was asked of the SDK so far (tests).
    struct Counts {
        int consentUpdates = 0;
        int formsShown = 0;
        int initializations = 0;
        int loads = 0;
    };
    Counts counts() const;

    // Runs `report` on the SDK's thread after `delayMs`; reports due at the same time run in the
    // order they were posted.
    void Report(std::function<void()> report, int delayMs = 0);
    // Waits until every report posted so far, and those they post, have run (tests).
    void Flush();
    // Whether a report is waiting or running: the app's result is still to come.
    bool Busy() const;

    engine::Engine& engine() { return engine_; }

  private:
    friend class FullScreenAd;
    void Present(std::shared_ptr<FullScreenAd> ad, std::function<void(Reward)> onReward);
    void ShowConsentWindow();
    void CloseWindow(engine::Ref<engine::Object>& window);
    void Run();

    engine::Engine& engine_;

    mutable std::mutex mutex_;
    StandInScript script_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool updated_ = false;
    bool consented_ = false;
    ErrorReport formDismissed_;  // set while the form waits for the user
    Counts counts_;
    int adsMade_ = 0;
    std::function<engine::Object*()> windowParent_;

    // Frame loop only.
    engine::Ref<engine::Object> formWindow_;
    struct OnScreen {
        std::shared_ptr<FullScreenAd> ad;
        std::function<void(Reward)> onReward;
        std::int64_t shownAt = 0;  // engine ticks
        engine::Ref<engine::Object> window;
    } onScreen_;
    std::shared_ptr<FullScreenAd> onScreenAd_;  // read from any thread, under the lock

    using Due = std::chrono::steady_clock::time_point;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::multimap<Due, std::function<void()>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace zarvo::ads
