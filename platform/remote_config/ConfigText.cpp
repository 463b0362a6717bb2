#include "platform/remote_config/ConfigText.h"

#include <nlohmann/json.hpp>

namespace zarvo::remote_config {

std::expected<ConfigValues, std::string> ReadConfigText(std::string_view text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return std::unexpected("not JSON");
    const nlohmann::json* settings = &doc;
    if (doc.is_object() && doc.contains("configs") && doc["configs"].is_object() &&
        doc["configs"].contains("settings"))
        settings = &doc["configs"]["settings"];
    if (!settings->is_object()) return std::unexpected("not a JSON object of settings");
    ConfigValues values;
    for (auto it = settings->begin(); it != settings->end(); ++it) {
        const auto& v = it.value();
        if (v.is_boolean())
            values[it.key()] = v.get<bool>();
        else if (v.is_number())
            values[it.key()] = v.get<double>();
        else if (v.is_string())
            values[it.key()] = v.get<std::string>();
    }
    return values;
}

}  // namespace zarvo::remote_config
