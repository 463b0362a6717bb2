// Values the advertising SDK and its consent service hand to their callers.
#pragma once

#include <cstdint>
#include <string>

namespace zarvo::ads {

// An error of the SDK (a load error) or of its consent service (an update or form error).
struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return "Code " + std::to_string(code) + ": " + message; }
};

struct AdValue {
    std::int64_t Value = 0;  // micros of the currency
    std::string CurrencyCode;
};

struct ResponseInfo {
    std::string responseId;
    std::string adapter;
    std::string ToString() const {
        return "{ResponseId: " + responseId + ", Adapter: " + adapter + "}";
    }
};

struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom, Center };

struct AdRequest {};

// The full-screen formats.
enum class AdFormat { Interstitial, Rewarded, AppOpen };
const char* FormatName(AdFormat format);

// What the user earns by watching a rewarded ad to its end.
struct Reward {
    std::string Type;
    double Amount = 0;
};

// Passed to the start-up's completion; the stand-in's adapters are always ready.
struct InitializationStatus {
    bool ready = true;
};

// The consent service.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
};

}  // namespace zarvo::ads
