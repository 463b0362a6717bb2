// Values the operator sets: service addresses, identifiers and the device profile. The hosts fill
// them from the settings file, the environment and flags; components only read them.
#pragma once

#include <string>

namespace zarvo::config {

struct Settings {
    // Language-model service (moderation and chat completion share it) and the text-to-image one.
    std::string languageModelBaseUrl = "https://api.openai.com";
    std::string textToImageBaseUrl = "https://image.pollinations.ai";
    // A URL or a file path; empty means no remote configuration.
    std::string remoteConfigSource;
    // Game backend: one title for login and registration, one for the recovery mail.
    std::string backendBaseUrl;
    std::string loginTitleId;
    std::string recoveryTitleId;
    // Ad unit identifiers, one per format.
    std::string interstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";
    std::string rewardedAdUnitId = "ca-app-pub-3940256099942544/5224354917";
    std::string bannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";
    std::string appOpenAdUnitId = "ca-app-pub-3940256099942544/9257395921";
    // The advertising SDK stand-in (platform/ads/StandInScript.h): the consent status, the user's
    // choice in the consent form ("ask" shows the form and waits), consent errors (a message, or
    // empty for none), each format's load ("loads", "fails", "neither", "never", "twice", with
    // ":MS" for a delay), whether a shown ad stays showable, and the reward.
    std::string adsConsentStatus = "required";
    std::string adsConsentChoice = "ask";
    std::string adsConsentUpdateError;
    std::string adsConsentFormError;
    std::string adsInterstitialLoad = "loads";
    std::string adsRewardedLoad = "loads";
    std::string adsAppOpenLoad = "loads";
    std::string adsShowableOnce = "yes";
    std::string adsRewardType = "coins";
    std::string adsRewardAmount = "10";
    // Which platform the platform check reports: "android", "iphone", "macos-editor", "linux",
    // "windows".
    std::string deviceProfile = "android";
    // The regional settings dates and times are written in ("de_DE.UTF-8"); empty means the
    // user's, from the environment.
    std::string locale;
    // What the store stand-in answers (see platform/store/StoreAnswers.h); empty: no update, and
    // every operation succeeds.
    std::string storeAnswers;
    // Connectivity test sites, separated by blanks, and the time-out of each probe request.
    std::string connectivitySites =
        "https://connectivitycheck.gstatic.com/generate_204 "
        "https://www.cloudflare.com/cdn-cgi/trace";
    std::string connectivityTimeoutSeconds = "3";
    // Addresses of the link controls; an empty one shows no control.
    std::string websiteLink = "https://zarvo.example/";
    std::string privacyLink = "https://zarvo.example/privacy";
    // Folders; empty means the XDG defaults.
    std::string dataFolder;
    std::string preferencesFile;
};

}  // namespace zarvo::config
