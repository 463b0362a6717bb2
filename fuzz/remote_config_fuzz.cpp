// Feeds arbitrary bytes to the remote configuration's reader. Besides crashes, hangs and leaks it
// checks that the values read, written back as a settings object, read back equal.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/remote_config/ConfigText.h"

namespace rc = zarvo::remote_config;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto values = rc::ReadConfigText(text);
    if (!values) {
        Check(!values.error().empty());
        return 0;
    }
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : *values)
        std::visit([&, &key = key](const auto& v) { object[key] = v; }, value);
    const auto again =
        rc::ReadConfigText(object.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict));
    Check(again.has_value() && *again == *values);
    return 0;
}
