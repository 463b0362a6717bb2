// One request as the stand-ins see it and the answer they give, free of any HTTP library type so
// that each service's logic is a plain function.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvo::services {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct Incoming {
    std::string method;  // "GET", "POST", ...
    std::string target;  // as sent on the request line, still escaped, with the query
    std::string path;    // the target without its query, %xx decoded
    HeaderList headers;  // in the order received, names as sent
    HeaderList query;    // decoded query parameters
    std::string body{};
};

enum class Delivery {
    Whole,      // the answer as it is
    Truncated,  // the full length announced, half of the body sent, then the connection closed
    Dropped,    // the connection closed without any reply
};

struct Answer {
    int status = 200;
    std::string contentType{};
    std::string body{};
    HeaderList headers{};
    Delivery delivery = Delivery::Whole;
};

Answer MakeAnswer(int status, std::string contentType, std::string body);

// First value of a header, names compared without regard to letter case.
std::optional<std::string> FindHeader(const HeaderList& headers, std::string_view name);

}  // namespace zarvo::services
