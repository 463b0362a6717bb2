// Fills the process settings from, in rising order of precedence: the built-in defaults, the
// settings file (ZARVO_SETTINGS or $XDG_CONFIG_HOME/zarvo/settings.conf), the environment
// (ZARVO_<NAME>) and command-line flags (--<name>=<value>).
#pragma once

#include <string>
#include <vector>

#include "platform/config/Settings.h"

namespace zarvo::app {

struct SettingInfo {
    const char* name;  // flag and file name, e.g. "language-model-url"
    const char* help;
    std::string config::Settings::*field;
};

const std::vector<SettingInfo>& SettingList();

// The file's lines are "name = value"; blank lines and lines starting with '#' are skipped.
// Returns an error text for a line it cannot read or a name it does not know ("" when fine).
std::string ApplySettingsText(const std::string& text, config::Settings& into);
void ApplyEnvironment(config::Settings& into);
// Applies the "--name=value" flags it knows and leaves the others in `rest`.
std::string ApplyFlags(const std::vector<std::string>& args, config::Settings& into,
                       std::vector<std::string>& rest);

// Once every source is applied: the base addresses lose their trailing slashes, since the
// services' paths are joined to them with one ("https://api.openai.com/" works as the bare host).
void FinishSettings(config::Settings& settings);

std::string DefaultSettingsPath();
std::string SettingsHelp();

}  // namespace zarvo::app
