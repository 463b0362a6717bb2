#include "services/Exchange.h"

#include "services/TextCase.h"

namespace zarvo::services {

std::optional<std::string> FindHeader(const HeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

}  // namespace zarvo::services
