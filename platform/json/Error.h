// Why a JSON text could not be read, and where.
#pragma once

#include <cstddef>
#include <string>

namespace zarvo::json {

struct Error {
    std::string message;     // e.g. "expected ',' or '}', found 'x' at 1:17"
    std::size_t offset = 0;  // byte offset into the text where the problem was found
};

}  // namespace zarvo::json
