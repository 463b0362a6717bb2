// Reading the remote configuration's text: either the settings object itself or the service's
// envelope {"configs": {"settings": {...}}}. Outside bytes: any text gives values or an error.
#pragma once

#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace zarvo::remote_config {

using ConfigValue = std::variant<bool, double, std::string>;
using ConfigValues = std::map<std::string, ConfigValue>;

// Booleans, numbers and texts become values; objects, lists and nulls are no typed settings and
// are left out. The error says why the text was refused.
std::expected<ConfigValues, std::string> ReadConfigText(std::string_view text);

}  // namespace zarvo::remote_config
