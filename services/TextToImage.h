// GET /prompt/<prompt escaped with '+' and %xx>?nologo=true[&width=W&height=H]: a JPEG drawn from
// the prompt, 512x512 unless width and height say otherwise (each kept within 16..2048).
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "services/Exchange.h"

namespace zarvo::services {

inline constexpr std::string_view kImagePathPrefix = "/prompt";

bool IsImagePath(std::string_view path);
// One picture of a set size, drawn and encoded when first asked for, then served as copies of
// those bytes whatever the prompt. Safe to share between serving threads.
class FixedPicture {
  public:
    FixedPicture(int width, int height) : width_(width), height_(height) {}
    const std::string& Bytes();

  private:
    const int width_, height_;
    std::once_flag drawn_;
    std::string bytes_;
};

// With `fixed`, every picture it serves is that one (the request's size is not read).
Answer AnswerTextToImage(const Incoming& in, FixedPicture* fixed = nullptr);

}  // namespace zarvo::services
