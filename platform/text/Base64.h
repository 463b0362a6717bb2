// Standard Base64 (RFC 4648: "+" and "/", padded with "=", no line breaks), with a codec of our
// own: the libraries that offer one are either not loaded on every run or several times slower on
// picture-sized data.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarvo::text {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Refuses anything but whole groups of four alphabet characters, with "=" padding only at the
// end and zero bits behind the last character (so each text has one byte sequence).
std::expected<std::vector<std::uint8_t>, std::string> Base64Decode(std::string_view text);

}  // namespace zarvo::text
