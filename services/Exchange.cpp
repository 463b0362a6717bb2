/*
 * Fills in an undecorated Answer and searches header lists front to back.
 */
#include "services/Exchange.h"

#include "services/TextCase.h"

namespace zarvo::services {

Answer MakeAnswer(int status, std::string contentType, std::string body) {
    // Headers stay empty and delivery stays Whole unless the caller changes them afterwards.
    Answer answer;
    answer.status = status;
    answer.contentType = std::move(contentType);
    answer.body = std::move(body);
    return answer;
}

std::optional<std::string> FindHeader(const HeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        // Returns a copy, which can outlive the list.
        if (EqualsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

}  // namespace zarvo::services
