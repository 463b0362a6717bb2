/*
 * Plays an ad network and its consent service from a script: a request notes its delay under
 * mutex_, then queues a closure that the worker thread in Run executes once it is due. Script,
 * consent status and counters are shared between threads through mutex_, while formWindow_ and
 * onScreen_ belong to the frame loop and are used without it. Work that needs a window is
 * therefore posted to the engine's hand-over and checks on arrival whether it is still wanted. The
 * user's answers go back from the frame loop to the worker through Report.
 */
#include "platform/ads/AdsSdk.h"

#include "platform/ads/FullScreenAd.h"
#include "platform/ads/SdkWindows.h"
#include "platform/engine/Engine.h"

namespace zarvo::ads {

// The thread starts inside the initializer list and uses the mutex, queue and flags at once, so
// thread_ must stay the last member declared.
AdsSdk::AdsSdk(engine::Engine& engine, StandInScript script)
    : engine_(engine), script_(std::move(script)), thread_([this] { Run(); }) {}

// Reports still queued are dropped unrun, but one already running finishes before join returns.
// The join also means that the SDK cannot be destroyed from inside a report.
AdsSdk::~AdsSdk() {
    {
        // Setting the flag under the lock keeps it from falling between the worker's check of
        // stop_ and its sleep, where the wake-up would be lost.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

StandInScript AdsSdk::script() const {
    std::lock_guard lock(mutex_);
    return script_;
}

// Loads already requested keep the settings they copied; consent reports still in the queue read
// the new script when they run.
void AdsSdk::SetScript(StandInScript script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

AdsSdk::Counts AdsSdk::counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

void AdsSdk::SetWindowParent(std::function<engine::Object*()> parent) {
    std::lock_guard lock(mutex_);
    windowParent_ = std::move(parent);
}

// The consent service.

void AdsSdk::RequestConsentInfoUpdate(ConsentRequestParameters, ErrorReport onUpdated) {
    int delay;
    {
        std::lock_guard lock(mutex_);
        ++counts_.consentUpdates;
        // Only the delay is fixed at the time of the call; the error and the status are read when
        // the report runs.
        delay = script_.reportDelayMs;
    }
    Report(
        [this, onUpdated = std::move(onUpdated)] {
            std::optional<AdError> error;
            {
                std::lock_guard lock(mutex_);
                error = script_.updateError;
                // A choice the user made in this run stands; otherwise the service's answer.
                if (!error && !consented_) status_ = script_.consentStatus;
            }
            // The error is a local of this report, so the pointer is good only during the call; a
            // receiver that needs it later must copy it.
            if (onUpdated) onUpdated(error ? &*error : nullptr);
        },
        delay);
}

ConsentStatus AdsSdk::consentStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

bool AdsSdk::CanRequestAds() const {
    std::lock_guard lock(mutex_);
    // False before the first update (Unknown) and after a refusal, which leaves the status at
    // Required.
    return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
}

void AdsSdk::LoadAndShowConsentFormIfRequired(ErrorReport onDismissed) {
    int delay;
    {
        std::lock_guard lock(mutex_);
        delay = script_.reportDelayMs;
    }
    Report(
        [this, onDismissed = std::move(onDismissed)]() mutable {
            std::optional<AdError> error;
            bool wait = false;
            {
                std::lock_guard lock(mutex_);
                error = script_.formError;
                if (!error && status_ == ConsentStatus::Required) {
                    ++counts_.formsShown;
                    switch (script_.formChoice) {
                        case StandInScript::Choice::Ask:
                            // Keeping the callback is what marks the form as open;
                            // consentFormShown and AnswerConsentForm both go by it, even before a
                            // window exists.
                            formDismissed_ = std::move(onDismissed);
                            wait = true;
                            break;
                        case StandInScript::Choice::Consent:
                            consented_ = true;
                            status_ = ConsentStatus::Obtained;
                            break;
                        case StandInScript::Choice::Refuse:
                            break;
                    }
                }
            }
            if (wait) {
                // This runs on the SDK's thread, while windows may be built only in the frame
                // loop. The callback stays unreported until AnswerConsentForm takes it.
                engine_.handOver().Post([this] { ShowConsentWindow(); });
                return;
            }
            if (onDismissed) onDismissed(error ? &*error : nullptr);
        },
        delay);
}

bool AdsSdk::consentFormShown() const {
    std::lock_guard lock(mutex_);
    return formDismissed_ != nullptr;
}

bool AdsSdk::AnswerConsentForm(bool consent) {
    ErrorReport dismissed;
    int delay;
    {
        std::lock_guard lock(mutex_);
        if (!formDismissed_) return false;
        // Taking the callback out under the lock lets one answer win: a second press finds none
        // and gets false.
        dismissed = std::exchange(formDismissed_, nullptr);
        if (consent) {
            consented_ = true;
            status_ = ConsentStatus::Obtained;
        }
        delay = script_.reportDelayMs;
    }
    CloseWindow(formWindow_);
    // Posted after the lock is released, since Report takes the same non-recursive mutex.
    Report([dismissed = std::move(dismissed)] { dismissed(nullptr); }, delay);
    return true;
}

void AdsSdk::ShowConsentWindow() {
    std::function<engine::Object*()> parentOf;
    {
        std::lock_guard lock(mutex_);
        if (!formDismissed_) return;  // answered before the window came up
        parentOf = windowParent_;
    }
    CloseWindow(formWindow_);
    // The parent function is the app's code, so it runs on a copy and outside the lock; it could
    // otherwise deadlock by calling back into the SDK.
    if (engine::Object* parent = parentOf ? parentOf() : nullptr)
        formWindow_ = &BuildConsentWindow(*parent, *this);
}

// Start-up and the full-screen formats.

void AdsSdk::Initialize(std::function<void(InitializationStatus)> onComplete) {
    int delay;
    {
        std::lock_guard lock(mutex_);
        ++counts_.initializations;
        delay = script_.reportDelayMs;
    }
    Report(
        [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(InitializationStatus{});
        },
        delay);
}

void AdsSdk::Load(AdFormat format, std::string adUnitId, AdRequest, LoadReport onLoaded) {
    FormatScript how;
    {
        std::lock_guard lock(mutex_);
        ++counts_.loads;
        // Copied now, so a later SetScript does not change the outcome of this load.
        how = script_.of(format);
    }
    // The network refuses a request without an ad unit, whatever the script says.
    if (adUnitId.empty()) {
        how.outcome = FormatScript::Outcome::Fails;
        how.error = AdError{1, "Invalid request: the ad unit ID is empty."};
    }
    using O = FormatScript::Outcome;
    // Nothing is queued, so Flush and Busy do not count this load as pending, though counts_ does.
    if (how.outcome == O::Never) return;
    // Runs on the SDK's thread once per ad delivered, so with Twice the two ads are separate
    // objects whose response IDs end in consecutive numbers if no other load comes between.
    auto make = [this, format, adUnitId] {
        int n;
        {
            std::lock_guard lock(mutex_);
            n = ++adsMade_;
        }
        std::string name = FormatName(format);
        for (char& c : name)
            if (c == ' ') c = '-';
        return std::make_shared<FullScreenAd>(
            *this, format, adUnitId,
            ResponseInfo{"standin-" + name + "-" + std::to_string(n), "StandInAdapter"});
    };
    Report(
        [how, make, onLoaded = std::move(onLoaded)] {
            if (!onLoaded) return;
            switch (how.outcome) {
                case O::Loads:
                    onLoaded(make(), nullptr);
                    break;
                case O::Twice:
                    onLoaded(make(), nullptr);
                    onLoaded(make(), nullptr);
                    break;
                case O::Fails:
                    onLoaded(nullptr, &how.error);
                    break;
                case O::Neither:
                    onLoaded(nullptr, nullptr);
                    break;
                case O::Never:
                    break;
            }
        },
        how.delayMs);
}

void AdsSdk::Present(std::shared_ptr<FullScreenAd> ad, std::function<void(Reward)> onReward) {
    {
        std::lock_guard lock(mutex_);
        // Set before the window exists, so adOnScreen answers at once and the posted step can tell
        // whether its ad is still the current one.
        onScreenAd_ = ad;
    }
    // The window is built in the frame loop; Show is called there, but need not be.
    engine_.handOver().Post([this, ad = std::move(ad), onReward = std::move(onReward)] {
        {
            std::lock_guard lock(mutex_);
            if (onScreenAd_ != ad) return;  // closed, or another ad came, before this frame
        }
        CloseWindow(onScreen_.window);
        // The viewing time starts here, when the frame loop puts the ad up, not when Present was
        // called.
        onScreen_ = {ad, onReward, engine_.clock().Now(), nullptr};
        std::function<engine::Object*()> parentOf;
        double seconds;
        {
            std::lock_guard lock(mutex_);
            parentOf = windowParent_;
            seconds = script_.rewardedSeconds;
        }
        if (engine::Object* parent = parentOf ? parentOf() : nullptr)
            onScreen_.window = &BuildAdWindow(*parent, *this, *ad, seconds);
    });
}

std::shared_ptr<FullScreenAd> AdsSdk::adOnScreen() const {
    std::lock_guard lock(mutex_);
    return onScreenAd_;
}

bool AdsSdk::CloseAd() {
    // Goes by the frame loop's record, so an ad whose posted step has not run yet cannot be closed
    // and yields false.
    if (!onScreen_.ad) return false;
    OnScreen closed = std::exchange(onScreen_, {});
    Reward reward;
    double seconds;
    int delay;
    {
        std::lock_guard lock(mutex_);
        // Another Present may already have stored a newer ad here; clearing it regardless would
        // make that ad's posted step give up.
        if (onScreenAd_ == closed.ad) onScreenAd_ = nullptr;
        reward = script_.reward;
        seconds = script_.rewardedSeconds;
        delay = script_.reportDelayMs;
    }
    CloseWindow(closed.window);
    // With rewardedSeconds at 5, closing after 4.9 seconds earns nothing and closing after exactly
    // 5 earns the reward.
    const bool toTheEnd = engine_.clock().Now() - closed.shownAt >= engine::Seconds(seconds);
    if (closed.ad->format() == AdFormat::Rewarded && toTheEnd && closed.onReward)
        Report([onReward = std::move(closed.onReward), reward] { onReward(reward); }, delay);
    return true;
}

void AdsSdk::CloseWindow(engine::Ref<engine::Object>& window) {
    if (engine::Object* o = window.get()) engine_.Destroy(*o);
    window = nullptr;
}

// The SDK's thread.

void AdsSdk::Report(std::function<void()> report, int delayMs) {
    {
        std::lock_guard lock(mutex_);
        // The due time is taken under the lock and a multimap inserts equal keys last, so reports
        // with the same delay keep their posting order.
        queue_.emplace(std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs),
                       std::move(report));
    }
    // Wakes the worker even if it is sleeping towards a later report: one due in 100 ms must not
    // wait behind one due in 500 ms.
    wake_.notify_all();
}

void AdsSdk::Flush() {
    std::unique_lock lock(mutex_);
    // Calling this from inside a report would never return, because busy_ stays true until that
    // report ends. Steps posted to the frame loop are not waited for.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

bool AdsSdk::Busy() const {
    std::lock_guard lock(mutex_);
    return busy_ || !queue_.empty();
}

// Holds the lock except while sleeping or running a report, and looks at the queue afresh on each
// turn.
void AdsSdk::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (queue_.empty()) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            continue;
        }
        const Due due = queue_.begin()->first;
        if (std::chrono::steady_clock::now() < due) {
            // Needs no predicate: after a timeout, a new report, a stop or a spurious wake-up, the
            // loop checks everything again.
            wake_.wait_until(lock, due);
            continue;
        }
        auto report = std::move(queue_.begin()->second);
        // Erased before unlocking, because a report posted meanwhile could become the new first
        // entry and be erased in its place.
        queue_.erase(queue_.begin());
        // Set before the lock is released, so Flush cannot see an empty queue and return while the
        // last report is still running.
        busy_ = true;
        // Reports lock mutex_ themselves and may post further ones, which would deadlock if it
        // were still held.
        lock.unlock();
        report();
        lock.lock();
        busy_ = false;
        // A report that posted another leaves the queue filled, so Flush goes on waiting for the
        // whole chain.
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace zarvo::ads
