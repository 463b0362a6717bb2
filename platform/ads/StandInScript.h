// How the advertising SDK stand-in behaves: what its consent service answers, what the user
// chooses in the consent form, how each format's loads end, what a rewarded ad pays. The app reads
// it from the settings (FromSettings); tests set it directly.
#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace zarvo::config {
struct Settings;
}

namespace zarvo::ads {

struct FormatScript {
    enum class Outcome {
        Loads,    // an ad, after the delay
        Fails,    // a load error
        Neither,  // a report with neither an ad nor an error
        Never,    // no report at all
        Twice,    // two reports, each with an ad
    };
    Outcome outcome = Outcome::Loads;
    int delayMs = 20;
    AdError error{3, "No fill."};
};

struct StandInScript {
    // The status the consent service reports once the consent information is updated.
    ConsentStatus consentStatus = ConsentStatus::Required;
    // The choice of the user in the consent form: Ask waits for the form's buttons (or a test's
    // AnswerConsentForm); Consent and Refuse answer at once, as if the user pressed that button.
    enum class Choice { Ask, Consent, Refuse };
    Choice formChoice = Choice::Ask;
    std::optional<AdError> updateError;  // the consent-information update fails
    std::optional<AdError> formError;    // the consent form fails to load
    // Delay of the consent service's and the start-up's reports.
    int reportDelayMs = 10;

    FormatScript banner, interstitial, rewarded, appOpen;
    // A full-screen ad that was shown once reports that it cannot be shown again.
    bool showableOnce = true;
    Reward reward{"coins", 10};
    // How long a rewarded ad runs before closing it earns the reward (engine time).
    double rewardedSeconds = 15;

    FormatScript& of(AdFormat format);
    const FormatScript& of(AdFormat format) const;
};

// The script the settings describe; `error` gets a text for a value that cannot be read (that
// setting then keeps its default).
StandInScript FromSettings(const config::Settings& settings, std::string* error = nullptr);

}  // namespace zarvo::ads
