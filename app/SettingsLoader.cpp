/*
 * Fills the string members of config::Settings by name, from text lines, environment variables and
 * flags. One table, SettingList, ties each name to its member and its help text, and the readers
 * and the help all go through it. Each source overwrites what is already in the settings, so
 * precedence is simply the order of the calls: text, environment, flags, and FinishSettings after
 * them. Errors come back as text, and values applied before the error stay in place.
 */
#include "app/SettingsLoader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace zarvo::app {
namespace {

// Stripping '\r' lets a file with CRLF line ends read the same as one with plain newlines.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The pointer leads into the static list, so it stays valid for the rest of the run; null means
// the name is unknown.
const SettingInfo* Find(const std::string& name) {
    for (const auto& s : SettingList())
        if (name == s.name) return &s;
    return nullptr;
}

// "backend-url" gives ZARVO_BACKEND_URL. Two names that differ only in '-' and '_' would share one
// variable.
std::string EnvName(const char* name) {
    std::string out = "ZARVO_";
    for (const char* p = name; *p; ++p)
        out += *p == '-' ? '_' : static_cast<char>(std::toupper(*p));
    return out;
}

}  // namespace

const std::vector<SettingInfo>& SettingList() {
    using S = config::Settings;
    // A new row is enough to make a setting readable from the file, the environment and the flags
    // and to list it in the help, in this order. Renaming a row changes its file key, flag and
    // variable together.
    static const std::vector<SettingInfo> list = {
        {"language-model-url",
         "base address of the moderation and chat-completion service, without /v1",
         &S::languageModelBaseUrl},
        {"text-to-image-url", "base address of the text-to-image service", &S::textToImageBaseUrl},
        {"remote-config", "remote configuration: a URL or a JSON file", &S::remoteConfigSource},
        {"backend-url", "base address of the game backend", &S::backendBaseUrl},
        {"login-title", "game-backend title for login and registration", &S::loginTitleId},
        {"recovery-title", "game-backend title for the recovery mail", &S::recoveryTitleId},
        {"interstitial-ad-unit", "ad unit of the interstitial ad", &S::interstitialAdUnitId},
        {"rewarded-ad-unit", "ad unit of the rewarded ad", &S::rewardedAdUnitId},
        {"banner-ad-unit", "ad unit of the banner", &S::bannerAdUnitId},
        {"app-open-ad-unit", "ad unit of the app-open ad", &S::appOpenAdUnitId},
        {"ads-consent-status", "ads stand-in: unknown, not-required, required, obtained",
         &S::adsConsentStatus},
        {"ads-consent-choice", "ads stand-in: the form's answer: ask (show it), consent, refuse",
         &S::adsConsentChoice},
        {"ads-consent-update-error", "ads stand-in: the consent update fails with this message",
         &S::adsConsentUpdateError},
        {"ads-consent-form-error", "ads stand-in: the consent form fails with this message",
         &S::adsConsentFormError},
        {"ads-interstitial-load", "ads stand-in: loads, fails, neither, never, twice [:MS delay]",
         &S::adsInterstitialLoad},
        {"ads-rewarded-load", "ads stand-in: the rewarded ad's load, as above",
         &S::adsRewardedLoad},
        {"ads-app-open-load", "ads stand-in: the app-open ad's load, as above", &S::adsAppOpenLoad},
        {"ads-showable-once", "ads stand-in: yes: a shown ad cannot be shown again",
         &S::adsShowableOnce},
        {"ads-reward-type", "ads stand-in: the rewarded ad's reward type", &S::adsRewardType},
        {"ads-reward-amount", "ads stand-in: the rewarded ad's reward amount", &S::adsRewardAmount},
        {"device-profile", "platform reported: android, iphone, macos-editor, linux, windows",
         &S::deviceProfile},
        {"locale", "regional settings of dates and times, e.g. de_DE.UTF-8 (default: LANG)",
         &S::locale},
        {"store-answers",
         "store stand-in's answers, e.g. \"availability=2 update-takes=2s review-launch-error=2\"",
         &S::storeAnswers},
        {"connectivity-sites", "test sites of the connectivity probe, separated by blanks",
         &S::connectivitySites},
        {"connectivity-timeout", "seconds each connectivity test request may take",
         &S::connectivityTimeoutSeconds},
        {"website-link", "address the Website control opens", &S::websiteLink},
        {"privacy-link", "address the Privacy control opens", &S::privacyLink},
        {"data-folder", "folder for exported files (default $XDG_DATA_HOME/zarvo)", &S::dataFolder},
        {"preferences-file",
         "file of the local preferences (default $XDG_DATA_HOME/zarvo/preferences.json)",
         &S::preferencesFile},
    };
    return list;
}

// A name given twice keeps its last value.
std::string ApplySettingsText(const std::string& text, config::Settings& into) {
    std::size_t start = 0;
    int lineNo = 0;
    // `<=` together with `end + 1` ends the loop: after the last line, start is size + 1. Text
    // ending in a newline yields one more, empty line, which is skipped.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        // Counted before the skip below, so error texts give the line's true place in the file,
        // blanks and comments included.
        ++lineNo;
        start = end + 1;
        // '#' counts only at the start of the trimmed line; further on it belongs to the value.
        if (line.empty() || line[0] == '#') continue;
        // The first '=' splits the line, so a value such as a URL with a query may hold more of
        // them.
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            return "line " + std::to_string(lineNo) + ": expected name = value";
        const std::string name = Trim(line.substr(0, eq));
        const SettingInfo* s = Find(name);
        if (!s) return "line " + std::to_string(lineNo) + ": unknown setting '" + name + "'";
        // Nothing after the '=' is accepted and replaces the built-in default with an empty text.
        into.*(s->field) = Trim(line.substr(eq + 1));
    }
    return "";
}

void FinishSettings(config::Settings& settings) {
    for (std::string* address :
         {&settings.languageModelBaseUrl, &settings.textToImageBaseUrl, &settings.backendBaseUrl})
        while (!address->empty() && address->back() == '/') address->pop_back();
}

void ApplyEnvironment(config::Settings& into) {
    // An unset variable leaves the earlier value; one set to nothing overwrites it with an empty
    // text. Unlike the file's values, these are not trimmed.
    for (const auto& s : SettingList())
        if (const char* v = std::getenv(EnvName(s.name).c_str())) into.*(s.field) = v;
}

// Appends to `rest` in the arguments' order without clearing it; the caller decides what to do
// with the names not found here, such as --headless.
std::string ApplyFlags(const std::vector<std::string>& args, config::Settings& into,
                       std::vector<std::string>& rest) {
    for (const auto& arg : args) {
        if (arg.rfind("--", 0) == 0) {
            const auto eq = arg.find('=');
            // For "--locale=de_DE" the '=' is at 8, so 6 characters after the dashes make the
            // name; without '=' the name runs to the end.
            const std::string name =
                arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
            if (const SettingInfo* s = Find(name)) {
                // Checked only once the name is known, so that flags without a value that belong
                // to the caller pass through.
                if (eq == std::string::npos)
                    return "--" + name + " needs a value (--" + name + "=...)";
                into.*(s->field) = arg.substr(eq + 1);
                continue;
            }
        }
        rest.push_back(arg);
    }
    return "";
}

std::string DefaultSettingsPath() {
    // ZARVO_SETTINGS is the whole file path and wins whenever it is set, whereas an empty
    // XDG_CONFIG_HOME is passed over in favour of HOME.
    if (const char* p = std::getenv("ZARVO_SETTINGS")) return p;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        return std::string(x) + "/zarvo/settings.conf";
    if (const char* h = std::getenv("HOME")) return std::string(h) + "/.config/zarvo/settings.conf";
    return "settings.conf";
}

std::string SettingsHelp() {
    std::string out = "Settings (file " + DefaultSettingsPath() +
                      " as 'name = value', environment ZARVO_NAME, or --name=value):\n";
    for (const auto& s : SettingList()) {
        std::string n = std::string("  --") + s.name + "=...";
        // Lines the help texts up at column 30, but keeps at least one blank after a longer name:
        // "  --ads-consent-update-error=..." has 32 characters and is padded to 33.
        n.resize(std::max<std::size_t>(n.size() + 1, 30), ' ');
        out += n + s.help + " (" + EnvName(s.name) + ")\n";
    }
    return out;
}

}  // namespace zarvo::app
