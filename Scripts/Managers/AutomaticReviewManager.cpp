/*
 * Counts the app's launches in the local preferences and starts the store's review flow when the
 * count reaches a set number. Start restores the saved state, counts this launch and may start the
 * coroutine RequestAndLaunchReview; Update puts the count back to 0 once the reset period has
 * passed. The period's three time fields are set together by SetLastReset, so that the per-frame
 * check agrees with the stored time.
 */
#include "Scripts/Managers/AutomaticReviewManager.h"

#include "platform/config/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/LocalPreferences.h"
#include "platform/store/AppStore.h"

namespace zarvo {

using engine::Log;
using namespace std::chrono;

namespace {

void SaveOrSay(prefs::LocalPreferences& prefs) {
    if (auto saved = prefs.Save(); !saved)
        Log::Error("The local preferences could not be saved: " + saved.error());
}

}  // namespace

void AutomaticReviewManager::SetLastReset(engine::LocalDateTime at) {
    lastReviewResetTime = at;
    resetAfter_ = at + days(DaysToResetCount);
    // A plain number that Update can compare cheaply. It is taken from local time without a zone
    // conversion, and the day subtracted leaves room for the zone's offset. Were DaysToResetCount
    // 30, the exact check would begin about 29 days after the reset.
    checkFrom_ = duration_cast<microseconds>(resetAfter_.time_since_epoch() - days(1)).count();
}

void AutomaticReviewManager::Start() {
    const Facilities& f = engine().facilities();
    const std::string localeName = f.settings ? f.settings->locale : std::string();
    dateText_ = std::make_unique<locale::DateTimeText>(localeName);
    if (!dateText_->error().empty()) Log::Error("Launch count: " + dateText_->error());
    // Done before the early returns, so the time fields are set on each path. If the stored time
    // cannot be read, this long-past value is what makes Update reset.
    SetLastReset(engine::kEarliestLocal);
    if (!f.prefs) {
        Log::Error("Launch count: no local preferences on this platform");
        return;
    }
    prefs::LocalPreferences& prefs = *f.prefs;
    if (f.store) _reviewManager = f.store->CreateReviewClient();

    appLaunchCount = prefs.GetInt(LaunchCountKey, 0);
    userReviewed = prefs.GetInt(UserReviewedKey, 0) == 1;

    const std::string stored = prefs.GetString(LastResetTimeKey, "");
    // First launch: the period starts now and is stored at once, then this launch is counted below
    // as number 1.
    if (stored.empty()) {
        SetLastReset(engine::LocalNow(engine().clock()));
        prefs.SetString(LastResetTimeKey, dateText_->Format(lastReviewResetTime));
        SaveOrSay(prefs);
    } else if (auto read = dateText_->Parse(stored)) {
        SetLastReset(*read);
    } else {
        // Not counted; the first frame's reset repairs the stored time.
        Log::Error("String '" + stored + "' was not recognized as a valid DateTime (\"" +
                   std::string(LastResetTimeKey) + "\").");
        return;
    }

    // Saved before the review is requested, so the launch counts even if the flow fails. The test
    // below asks for the exact number, so later launches in the same period do not ask again.
    ++appLaunchCount;
    prefs.SetInt(LaunchCountKey, appLaunchCount);
    SaveOrSay(prefs);

    // A composition without a store has no one to ask.
    if (appLaunchCount == RequestAfterLaunchCount && !userReviewed && _reviewManager)
        StartCoroutine(RequestAndLaunchReview());
}

void AutomaticReviewManager::Update() {
    // Ends most frames without working out the local time.
    if (engine::CalendarNow(engine().clock()) < checkFrom_) return;
    const engine::LocalDateTime now = engine::LocalNow(engine().clock());
    if (now <= resetAfter_) return;
    prefs::LocalPreferences* prefs = engine().facilities().prefs;
    if (!prefs || !dateText_) return;
    // Only the count and the reset time start over. UserReviewedKey stays, so a user marked as
    // reviewed is not asked in a later period.
    appLaunchCount = 0;
    prefs->SetInt(LaunchCountKey, appLaunchCount);
    SetLastReset(engine::LocalNow(engine().clock()));
    prefs->SetString(LastResetTimeKey, dateText_->Format(lastReviewResetTime));
    SaveOrSay(*prefs);
}

engine::Routine AutomaticReviewManager::RequestAndLaunchReview() {
    // Needs _reviewManager, which Start tests first. The operation is a local of the coroutine and
    // so outlives the waits that point at it.
    const store::ReviewRequestOperation request = _reviewManager->RequestReviewFlow();
    // The predicate points at the step's own local: g++ 12 destroys a co_await operand's
    // temporaries twice, so they must hold nothing with a destructor (a shared state, say).
    co_await engine::WaitUntil([op = &request] { return op->IsDone(); });
    if (request.error() != store::ReviewError::NoError) {
        Log::Error("Error requesting review flow: " + store::Name(request.error()));
        co_return;
    }
    const store::ReviewInfo info = request.result().value_or(store::ReviewInfo{});
    const store::ReviewLaunchOperation launch = _reviewManager->LaunchReviewFlow(info);
    co_await engine::WaitUntil([op = &launch] { return op->IsDone(); });
    // After an error userReviewed stays false, so a later period can ask again.
    if (launch.error() != store::ReviewError::NoError) {
        Log::Error("Error launching review flow: " + store::Name(launch.error()));
        co_return;
    }
    Log::Info("Review flow completed.");
    // Means that the flow ended without an error, not that a review was written.
    userReviewed = true;
    if (prefs::LocalPreferences* prefs = engine().facilities().prefs) {
        prefs->SetInt(UserReviewedKey, 1);
        SaveOrSay(*prefs);
    }
}

}  // namespace zarvo
