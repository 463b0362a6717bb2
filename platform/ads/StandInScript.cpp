/*
 * Turns the text settings into a StandInScript, starting from the defaults and overwriting a field
 * when its setting is recognised. Words are matched exactly, including case. A bad value does not
 * stop the reading: FromSettings goes on to the next setting and still returns a script, and Note
 * keeps the first complaint. The `of` overloads and FormatName map an AdFormat to its script and
 * its display name.
 */
#include "platform/ads/StandInScript.h"

#include <charconv>
#include <cstdlib>
#include <utility>

#include "platform/config/Settings.h"

namespace zarvo::ads {
namespace {

// The first message wins, because a string that already holds text is left alone. The caller must
// therefore pass an empty string to learn of a problem; null means no report is wanted.
void Note(std::string* error, const std::string& text) {
    if (error && error->empty()) *error = text;
}

// True only for a whole, non-negative decimal number: "50" passes, while "50ms" stops before the
// end and "-5" is below zero. An empty text or a number too large for int fails as well.
bool ReadInt(const std::string& text, int& out) {
    const auto end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && out >= 0;
}

void ReadFormat(const std::string& name, const std::string& value, FormatScript& into,
                std::string* error) {
    // The value is an outcome with an optional delay: "twice:50" splits at index 5 into Twice and
    // 50 ms. Without a colon, substr takes the whole text and the default delay stays.
    const auto colon = value.find(':');
    const std::string outcome = value.substr(0, colon);
    using O = FormatScript::Outcome;
    if (outcome == "loads")
        into.outcome = O::Loads;
    else if (outcome == "fails")
        into.outcome = O::Fails;
    else if (outcome == "neither")
        into.outcome = O::Neither;
    else if (outcome == "never")
        into.outcome = O::Never;
    else if (outcome == "twice")
        into.outcome = O::Twice;
    else
        return Note(error, name + ": unknown load '" + value + "'");
    if (colon != std::string::npos && !ReadInt(value.substr(colon + 1), into.delayMs))
        Note(error, name + ": the delay must be whole milliseconds: '" + value + "'");
}

}  // namespace

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app open";
    }
    return "";
}

FormatScript& StandInScript::of(AdFormat format) {
    // The cast is sound because this overload runs only on a non-const script, so the object
    // referred to is not const.
    return const_cast<FormatScript&>(std::as_const(*this).of(format));
}

const FormatScript& StandInScript::of(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::AppOpen:
            // Leaves the switch for the return below, which also serves any value outside the
            // enum.
            break;
    }
    return appOpen;
}

StandInScript FromSettings(const config::Settings& s, std::string* error) {
    StandInScript script;
    if (s.adsConsentStatus == "unknown")
        script.consentStatus = ConsentStatus::Unknown;
    else if (s.adsConsentStatus == "not-required")
        script.consentStatus = ConsentStatus::NotRequired;
    else if (s.adsConsentStatus == "required")
        script.consentStatus = ConsentStatus::Required;
    else if (s.adsConsentStatus == "obtained")
        script.consentStatus = ConsentStatus::Obtained;
    else
        Note(error, "ads-consent-status: unknown status '" + s.adsConsentStatus + "'");

    if (s.adsConsentChoice == "ask")
        script.formChoice = StandInScript::Choice::Ask;
    else if (s.adsConsentChoice == "consent")
        script.formChoice = StandInScript::Choice::Consent;
    else if (s.adsConsentChoice == "refuse")
        script.formChoice = StandInScript::Choice::Refuse;
    else
        Note(error, "ads-consent-choice: unknown choice '" + s.adsConsentChoice + "'");

    // An empty setting means that no error is scripted, so the optional stays unset. The same goes
    // for the form error.
    if (!s.adsConsentUpdateError.empty()) script.updateError = AdError{2, s.adsConsentUpdateError};
    if (!s.adsConsentFormError.empty()) script.formError = AdError{4, s.adsConsentFormError};

    // Only the three full-screen formats have a load setting here; the banner's script keeps its
    // defaults.
    ReadFormat("ads-interstitial-load", s.adsInterstitialLoad, script.interstitial, error);
    ReadFormat("ads-rewarded-load", s.adsRewardedLoad, script.rewarded, error);
    ReadFormat("ads-app-open-load", s.adsAppOpenLoad, script.appOpen, error);

    if (s.adsShowableOnce == "yes")
        script.showableOnce = true;
    else if (s.adsShowableOnce == "no")
        script.showableOnce = false;
    else
        Note(error, "ads-showable-once: yes or no, not '" + s.adsShowableOnce + "'");

    script.reward.Type = s.adsRewardType;
    const std::string& amount = s.adsRewardAmount;
    double value = 0;
    // std::from_chars ignores the locale, so "2.5" reads the same everywhere. The check on r.ptr
    // refuses trailing text such as "10 coins", and the default amount then stays.
    const auto r = std::from_chars(amount.data(), amount.data() + amount.size(), value);
    if (r.ec == std::errc() && r.ptr == amount.data() + amount.size())
        script.reward.Amount = value;
    else
        Note(error, "ads-reward-amount: not a number: '" + amount + "'");
    return script;
}

}  // namespace zarvo::ads
