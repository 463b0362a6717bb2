// Title news for the stand-in backend from a start-up file: a JSON array of items, newest first,
// each {"Title": "...", "Body": "..."} with an optional "NewsId" and "Timestamp".
#pragma once

#include <string>
#include <vector>

#include "services/BackendStore.h"

namespace zarvo::services {

// False, with the reason in `error`, when the file cannot be read or is not such an array.
bool ReadNewsFile(const std::string& path, std::vector<BackendNewsItem>& news, std::string& error);

}  // namespace zarvo::services
