// GET /prompt/<prompt escaped with '+' and %xx>?nologo=true[&width=W&height=H]: a JPEG drawn from
// the prompt, 512x512 unless width and height say otherwise (each kept within 16..2048).
#pragma once

#include <string_view>

#include "services/Exchange.h"

namespace zarvo::services {

inline constexpr std::string_view kImagePathPrefix = "/prompt";

bool IsImagePath(std::string_view path);
Answer AnswerTextToImage(const Incoming& in);

}  // namespace zarvo::services
